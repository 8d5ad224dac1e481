; Function words for english_sentences.grm; every other word comes from the
; two-level component.

\w the
\c Det

\w a
\c Det
\f <head agr num> = sg

\w these
\c Det
\f <head agr num> = pl

\w she
\c Pro
\f <head agr num> = sg

\w they
\c Pro
\f <head agr num> = pl

\w is
\c Aux
\f <head agr num> = sg <head tense> = present <complement> = prespart

\w are
\c Aux
\f <head agr num> = pl <head tense> = present <complement> = prespart

\w was
\c Aux
\f <head agr num> = sg <head tense> = past <complement> = pastpart

\w were
\c Aux
\f <head agr num> = pl <head tense> = past <complement> = pastpart
