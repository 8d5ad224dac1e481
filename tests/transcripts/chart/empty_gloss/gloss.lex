; Words with glosses.
\w perro
\c N
\g dog

\w ladra
\c V
\g barks
