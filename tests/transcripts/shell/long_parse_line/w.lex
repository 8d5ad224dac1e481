\w dogs
\c N

\w bark
\c V
