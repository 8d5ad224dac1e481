\w w
\c N
