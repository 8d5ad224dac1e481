\ca N V
\maxs 0
