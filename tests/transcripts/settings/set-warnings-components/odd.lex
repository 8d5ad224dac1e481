\w dog
\c N

\w stray
