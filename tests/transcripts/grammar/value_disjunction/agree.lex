\w sheep
\c N

\w geese
\c N
\f Pl

\w oxen
\c N
\f Du

\w sleeps
\c V
\f Sg

\w sleep
\c V
\f Pl
