\w dog
\c N

\w sleeps
\c V
