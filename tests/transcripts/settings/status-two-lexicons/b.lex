\w cat
\c N
\g
