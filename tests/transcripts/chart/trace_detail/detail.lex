\w dog
\c N
\f <num> = sg

\w barks
\c V
