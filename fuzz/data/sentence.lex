; A small English lexicon for english.grm.  Each record: \w form, \c category,
; optionally \f feature items (template names, lexical rules and
; path equations).

\w the
\c Det

\w a
\c Det
\f 3sg

\w these
\c Det
\f pl

\w dog
\c N
\f 3sg

\w dogs
\c N
\f pl

\w man
\c N
\f 3sg

\w telescope
\c N
\f 3sg

\w park
\c N
\f 3sg

\w fish
\c N
\f sgpl

\w saw
\c N
\f 3sg

\w saw
\c V
\f transitive past

\w sees
\c V
\f transitive present 3sg

\w sleeps
\c V
\f intransitive present 3sg

\w sleep
\c V
\f intransitive present pl

\w swim
\c V
\f intransitive present pl

\w seen
\c V
\f transitive pastpart Passive

\w was
\c Aux
\f 3sg past <head vform> = fin

\w he
\c Pro
\f 3sg nom

\w him
\c Pro
\f 3sg acc

\w with
\c P
\f <head pform> = with

\w by
\c P
\f <head pform> = by

\w in
\c P
\f <head pform> = in

\w New York
\c PN

\w York
\c PN
