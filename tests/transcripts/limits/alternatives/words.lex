\w many
\c N
\f Many Hundred

\w two
\c N
\f Two

\w dog
\c N
