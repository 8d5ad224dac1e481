\w barks
\c V
\f 3sg
