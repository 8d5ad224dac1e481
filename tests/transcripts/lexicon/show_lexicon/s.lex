\w walk
\c V
\g go on foot
\f 3sg <head tense> = present

\w walked
\c V
\f past

\w we
\c Pro
\g

\w café
\c N
