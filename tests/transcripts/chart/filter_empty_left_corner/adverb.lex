\w dogs
\c NP

\w bark
\c V
