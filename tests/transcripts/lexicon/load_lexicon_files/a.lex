\w alpha
\c N
