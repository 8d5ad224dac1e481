\w beta
\c N

\w gamma
\c V
