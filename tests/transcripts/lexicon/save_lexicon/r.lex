\lx 1
\w New  York
\c PN
\g
\f 3sg

\lx 2
\c V
\w saw
\g  cut with a saw 
\f transitive <head tense> = past Passive <a> = <b c>

\lx 3
\w saw
\c N

\lx 4
\w plain
\c A
\f <x y>   =   z
