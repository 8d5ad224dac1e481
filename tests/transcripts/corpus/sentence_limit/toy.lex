; The toy lexicon of the corpus tests.

\w the
\c Det

\w a
\c Det
\f <num> = sg

\w dog
\c N
\f <num> = sg

\w dogs
\c N
\f <num> = pl

\w cat
\c N
\f <num> = sg

\w cats
\c N
\f <num> = pl

\w bird
\c N
\f <num> = sg

\w park
\c N
\f <num> = sg

\w zebra
\c N
\f <num> = sg

\w sleeps
\c V
\f <num> = sg

\w sleep
\c V
\f <num> = pl

\w sees
\c V
\f <num> = sg

\w see
\c V
\f <num> = pl

\w in
\c P

\w and
\c Conj

\w loudly
\c Adv

\w z
\c Z
