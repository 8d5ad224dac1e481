\w dog
\c N
