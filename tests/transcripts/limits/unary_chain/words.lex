\w dog
\c N

\w end
\c P
