\w the
\c N

\w dog
\c N

\w runs
\c V
