\w dog
\c N

\w cat
\c A3
