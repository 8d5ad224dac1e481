# Writes the large fixtures of this case: a rule of 10,000 columns (and the
# same with one cell out of range), and names of 10,000 characters.
awk 'BEGIN {
  print "ALPHABET a b\nNULL 0\nANY @\nBOUNDARY #\nRULE \"wide\" 1 10000"
  s = "a"; for (i = 2; i <= 10000; i++) s = s " b"; print s
  s = "a"; for (i = 2; i <= 10000; i++) s = s " @"; print s
  s = "1:"; for (i = 1; i <= 10000; i++) s = s " 1"; print s
  print "END"
}' > wide.rul
sed 's/ 1$/ 2/' wide.rul > wide_bad.rul
awk 'BEGIN {
  s = ""; for (i = 0; i < 10000; i++) s = s "n"
  print "ALPHABET a " s "\nNULL 0\nBOUNDARY #\nSUBSET " s "x\nRULE \"" s
  print "1 1\n a\n z"
}' > long.rul
awk 'BEGIN {
  s = ""; for (i = 0; i < 10000; i++) s = s "L"
  print "FIELDCODE u U\nFIELDCODE l L\nFIELDCODE a A\nALTERNATION " s " " s "1 " s "\nINCLUDE long_entries\nEND"
  print "\\u a\n\\l " s "2\n\\a " s "3" > "long_entries.lex"
}' > long.lex
