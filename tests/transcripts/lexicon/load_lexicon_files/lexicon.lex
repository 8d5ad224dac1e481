\w delta
\c N
