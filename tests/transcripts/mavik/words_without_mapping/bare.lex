\w the
\c Det
