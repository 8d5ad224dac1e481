; Words for chart.grm.
\w dog
\c N
\f <num> = sg

\w dogs
\c N
\f <num> = pl

\w barks
\c V
\f <num> = sg

\w bark
\c V
\f <num> = pl

\w sees
\c V
\f <num> = sg

\w the
\c Det

\w man
\c N
\f <num> = sg

\w park
\c N
\f <num> = sg

\w hill
\c N
\f <num> = sg

\w in
\c P

\w on
\c P
