\w fish
\c N
\f <num> = pl

\w fish
\c V
\f <num> = pl

\w swim
\c V
\f <num> = pl
