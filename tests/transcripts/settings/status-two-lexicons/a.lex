\w dog
\c N
\g hound

\w barks
\c V
\f <agr num> = sg
