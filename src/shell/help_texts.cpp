// The help texts.  Every fact stated here is behaviour of the commands as
// they are built; when a command changes, its text changes with it.  Texts
// are raw strings so that markers such as \w read as the user types them.

#include "shell/help_texts.h"

#include <algorithm>
#include <array>

namespace trelvo {

namespace {

// Holds the wording of HELP as two constant tables: one line per command for the plain HELP list,
// and a longer text for each topic path. The HELP command builds a path from the matched keywords,
// joined by single blanks, and passes it to findHelpText, which bisects the second table and
// accepts only an exact match. The bisection depends on the order of the rows, so that order is
// checked while compiling. The summary table is printed from top to bottom and is not searched, so
// its order matters only to the reader. Nothing here changes at run time.
constexpr std::array aSummary_m = {
    HelpSummaryLine{"CD", "change the current directory"},
    HelpSummaryLine{"CLEAR", "erase existing grammar and lexicon"},
    HelpSummaryLine{"CLOSE", "close the current log file"},
    HelpSummaryLine{"DIRECTORY", "list the files in the current directory"},
    HelpSummaryLine{"EDIT", "edit a file"},
    HelpSummaryLine{"EXIT", "exit Trelvo (same as QUIT)"},
    HelpSummaryLine{"FILE", "read input from a file and process it"},
    HelpSummaryLine{"HELP", "display this list of commands"},
    HelpSummaryLine{"LOAD", "load a grammar, lexicon, or other control information from a file"},
    HelpSummaryLine{"LOG", "open a log file"},
    HelpSummaryLine{"PARSE", "parse one or more sentences"},
    HelpSummaryLine{"QUIT", "quit Trelvo (same as EXIT)"},
    HelpSummaryLine{"SAVE", "save current program status or lexicon contents"},
    HelpSummaryLine{"SET", "set processing switches"},
    HelpSummaryLine{"SHOW", "show status"},
    HelpSummaryLine{"STATUS", "show current files and switch settings"},
    HelpSummaryLine{"SYSTEM", "execute an operating system command or program"},
    HelpSummaryLine{"TAKE", "take Trelvo commands from a file"},
};

// Sorted by key (checked below), so that lookup can bisect.
constexpr std::array aTexts_m = {
// ---------------------------------------------------------------- commands
HelpText{"cd", R"TXT(CD <pathname>
    Changes the current directory to <pathname> and shows the new current
    directory.  A path beginning with / (or \) starts at the top of the file
    system; any other path starts at the current directory, and .. stands for
    the parent directory.  Directories are separated by / (a backslash is
    taken as a separator too).  A drive letter and a colon at the start of the
    path (as in C:) are accepted and ignored; CD C: alone leaves the current
    directory as it is.  Inside a command file, a relative path is taken
    from the directory of that command file.  If the directory cannot be
    entered, the current directory stays unchanged and an error is reported.
    There is no default path.
)TXT"},
HelpText{"clear", R"TXT(CLEAR
    Erases all grammar and lexicon information held in memory: the Mavik
    rules, lexicon and word grammar, the ZANDOR analysis data and
    dictionaries, the sentence grammar and the lexicon (including the words
    loaded from analysis files).  The remembered file names are forgotten
    as well.  The SET switches are not changed.
    It is not necessary to CLEAR before loading: LOAD GRAMMAR, LOAD LEXICON
    and LOAD ANALYSIS erase their own parts anyway.
)TXT"},
HelpText{"close", R"TXT(CLOSE
    Closes the log file opened by the LOG command.  Nothing more is written
    to it afterwards.
)TXT"},
HelpText{"directory", R"TXT(DIRECTORY [arguments]
    Lists the files in the current directory in the long form (ls -l).  Any
    arguments are passed on to ls, for example a directory name or a file
    pattern.  LS is a synonym of DIRECTORY.
)TXT"},
HelpText{"edit", R"TXT(EDIT <file>
    Runs the editor named by the environment variable EDITOR (vi when EDITOR
    is not set) on <file>.  The file name is used exactly as typed.  There is
    no default file name or type.
)TXT"},
HelpText{"exit", R"TXT(EXIT
    Stops the program, returning to the directory it was started in.  EXIT
    and QUIT are the same; inside a command file they close every open
    command file and end the program.
)TXT"},
// FILE list and sub-topics
HelpText{"file", R"TXT(FILE DISAMBIGUATE <anafile> [<outfile>]
        parse the sentences of a ZANDOR analysis file
FILE PARSE <infile> [<outfile>]
        parse the sentences of a file, one sentence per line

Type HELP FILE DISAMBIGUATE or HELP FILE PARSE for more information.
)TXT"},
HelpText{"file disambiguate", R"TXT(FILE DISAMBIGUATE <anafile> [<outfile>]
    Reads the sentences of the ZANDOR analysis file <anafile> and parses
    each one, building every word's readings directly from its analyses; a
    word without analyses gets the category FAIL.  A grammar must be loaded;
    no lexicon is needed.  With an output file, each sentence is written back
    to <outfile> with the ambiguous word analyses reduced to those used by
    some parse; a sentence that cannot be parsed keeps all its analyses.
    Without an output file the word records are written to the screen.  SET
    WRITE-ZANDOR-PARSES ON adds the parses (\parse) and their features
    (\features) after each sentence.  SET VERBOSE ON also shows each sentence
    and its parses on the screen; otherwise one progress mark is shown per
    sentence.  At the end, statistics report how many sentences had how many
    parses.  There is no default file name or type.
)TXT"},
HelpText{"file parse", R"TXT(FILE PARSE <infile> [<outfile>]
    Reads <infile> one sentence per line (the comment character cuts lines,
    empty lines are skipped) and parses each sentence.  The trees and
    features are written to <outfile> when one is given, each after its
    sentence line, and otherwise to the screen.  A grammar and a lexicon (or
    a loaded Mavik or ZANDOR morphological parser) are needed.  For each
    sentence a progress mark is shown: * for no parse, . for one parse, the
    digit for 2 to 9 parses, > for 10 or more; with SET VERBOSE ON each
    sentence is shown instead.  At the end, statistics report how many
    sentences had how many parses and how many were parsed at least once.
    There is no default file name or type.
)TXT"},
HelpText{"help", R"TXT(HELP [<command> [<keyword> ...]]
    HELP alone displays the list of the commands.  HELP followed by a command
    name describes that command; for LOAD, SET, SHOW and FILE a further
    keyword selects the description of that form, for example HELP LOAD
    GRAMMAR or HELP SET TREE.  Command names and keywords may be abbreviated
    as long as they stay unambiguous (HELP L G is HELP LOAD GRAMMAR).  A ?
    in place of a word lists the possible words.
)TXT"},
// LOAD list and sub-topics
HelpText{"load", R"TXT(LOAD ANALYSIS     load ZANDOR analysis file(s) into the internal lexicon
LOAD GRAMMAR      load a grammar file
LOAD LEXICON      load one or more lexicon files
LOAD ZANDOR       load information for the ZANDOR morphological parser
LOAD MAVIK        load information for the Mavik morphological parser

L alone is a sufficient abbreviation for LOAD.
Type HELP LOAD ANALYSIS, HELP LOAD GRAMMAR, HELP LOAD LEXICON,
HELP LOAD ZANDOR or HELP LOAD MAVIK for more information.
)TXT"},
HelpText{"load analysis", R"TXT(LOAD ANALYSIS [<file> ...]
    Erases the lexicon held in memory (the words of lexicon files as well as
    those of analysis files), then reads one or more ZANDOR analysis files
    and enters every analysis of every word into the lexicon.  The default
    file name is zandor.ana; a name without an extension gets .ana.  Several
    files may be given; a name repeated after the first file is read only
    once.  Duplicate analysis entries are not stored: an analysis equal to
    one already in the lexicon is dropped.  Loading analyses switches gloss
    display on.  The grammar is not affected.  LOAD A is a short form.
)TXT"},
HelpText{"load grammar", R"TXT(LOAD GRAMMAR [<file>]
    Erases the grammar held in memory, then reads a new grammar from <file>.
    The default file name is grammar.grm; a name without an extension gets
    .grm.  The grammar is kept only when it was read without errors.  The
    lexicon is not affected.  Inside a command file, a relative name is
    taken from the directory of that command file.
)TXT"},
HelpText{"load lexicon", R"TXT(LOAD LEXICON [<file> ...]
    Erases the lexicon held in memory (including the words loaded from
    analysis files), then reads one or more lexicon files into it, in the
    order given.  The default file name is lexicon.lex; a name without an
    extension gets .lex.  A name repeated after the first file is read only
    once.  The grammar is not affected.  Each entry is a record beginning
    with the record marker; its fields are the word, the category, the gloss
    and the features (\w, \c, \g and \f unless changed with SET MARKER).
    Loading an entry with a gloss switches gloss display on.
)TXT"},
HelpText{"load mavik", R"TXT(RULES       load a Mavik rules file
LEXICON     load a Mavik lexicon file
GRAMMAR     load a Mavik grammar file

L and M (the first letters) are sufficient abbreviations for LOAD MAVIK.
Type HELP LOAD MAVIK RULES, HELP LOAD MAVIK LEXICON or
HELP LOAD MAVIK GRAMMAR for more information.
)TXT"},
HelpText{"load mavik grammar", R"TXT(LOAD MAVIK GRAMMAR [<file>]
    Erases the Mavik word grammar, then reads a new one from <file>.  The
    default file name is grammar.grm; a name without an extension gets .grm.
    A Mavik lexicon must be loaded first.  While a word grammar is loaded, a
    word of a sentence that is not in the lexicon is analysed by the Mavik
    morphological parser.  Like every LOAD MAVIK command, this erases the
    data loaded for the ZANDOR morphological parser.
)TXT"},
HelpText{"load mavik lexicon", R"TXT(LOAD MAVIK LEXICON [<file>]
    Erases the Mavik lexicon, then reads a new one from <file>.  The default
    file name is lexicon.lex; a name without an extension gets .lex.  The
    Mavik rules must be loaded before a Mavik lexicon.  Like every LOAD MAVIK
    command, this erases the data loaded for the ZANDOR morphological
    parser.
)TXT"},
HelpText{"load mavik rules", R"TXT(LOAD MAVIK RULES [<file>]
    Reads a Mavik two-level rules file, in the ordinary form or the twolc
    form, replacing the rules loaded before.  The default file name is
    rules.rul; a name without an extension gets .rul.  The rules must be
    loaded before a Mavik lexicon.  Like every LOAD MAVIK command, this
    erases the data loaded for the ZANDOR morphological parser.
)TXT"},
HelpText{"load zandor", R"TXT(CONTROL        load the ZANDOR control files
DICTIONARY     load the ZANDOR dictionary files
TEXT-CONTROL   load an ZANDOR text input control file

L and Z (the first letters) are sufficient abbreviations for LOAD ZANDOR.
Type HELP LOAD ZANDOR CONTROL, HELP LOAD ZANDOR DICTIONARY or
HELP LOAD ZANDOR TEXT-CONTROL for more information.
)TXT"},
HelpText{"load zandor control", R"TXT(LOAD ZANDOR CONTROL xxAD01.ctl xxANCD.TAB [xxORDC.TAB]
    Reads the two or three control files of the ZANDOR morphological parser:
    the analysis data file (extension .ctl added when there is none), the
    dictionary code table file (.tab) and, optionally, the dictionary
    orthography change file (.tab).  There are no default names.  All data
    loaded for ZANDOR before is erased first, including its dictionaries and
    text input control, which must be loaded again afterwards; the Mavik
    rules, lexicon and word grammar are erased too.  File names are case
    sensitive: the names shown above are only examples, and the extension
    added is the lower-case .ctl or .tab.  Messages about faulty fields of
    these files are written to the log file only: open one with LOG first
    to see them.
)TXT"},
HelpText{"load zandor dictionary", R"TXT(LOAD ZANDOR DICTIONARY [prefix.dic] [infix.dic] [suffix.dic] root01.dic ...
LOAD ZANDOR DICTIONARY file01.dic [file02.dic] [file03.dic] ...
    Reads the dictionaries of the ZANDOR morphological parser, replacing
    those loaded before; a name without an extension gets .dic.  The
    ZANDOR control files must be loaded first.  The first form applies with
    SET ZANDOR-DICTIONARY SPLIT (the default): one file per morpheme type, in
    the order prefix, infix, suffix, then one or more root files; a type
    whose maximum in the analysis data is 0 has no file.  The second form
    applies with SET ZANDOR-DICTIONARY UNIFIED: any file may hold morphemes
    of any type.  At least one root (or unified) dictionary is needed;
    without one, the dictionaries just read are erased again.  Messages
    about faulty entries are written to the log file only (see LOG).
)TXT"},
HelpText{"load zandor text-control", R"TXT(LOAD ZANDOR TEXT-CONTROL xxINTX.CTL
    Reads the ZANDOR text input control file (extension .ctl added when there
    is none), which tells how words are written: word-formation characters,
    upper and lower case pairs, orthography changes and special characters.
    The text input control is reset to its defaults first.  There is no
    default name.  The Mavik rules, lexicon and word grammar are erased.
)TXT"},
HelpText{"log", R"TXT(LOG [<file>]
    Opens a log file: each item processed by PARSE (and FILE PARSE) is stored
    in the log as well as shown, together with the error and warning
    messages.  An existing file of that name is overwritten.  The default
    file is trelvo.log; a name without an extension gets .log.  A second LOG
    closes the first log file (with a warning) before opening the new one;
    a LOG naming the log file that is open already leaves it open as it is.
    CLOSE closes the log file.
)TXT"},
HelpText{"parse", R"TXT(PARSE [<sentence>]
    Parses sentences typed by the user.  A grammar and a lexicon (or a
    loaded Mavik or ZANDOR morphological parser) must be loaded.  With a
    sentence on the command line, exactly that sentence is parsed; PARSE
    alone prompts for sentences with "Sentence: " and parses each one until
    an empty line is entered.  The words are separated by white space;
    punctuation stays part of the word it touches.
)TXT"},
HelpText{"quit", R"TXT(QUIT
    Stops the program, returning to the directory it was started in.  QUIT
    and EXIT are the same; inside a command file they close every open
    command file and end the program.
)TXT"},
HelpText{"save", R"TXT(SAVE STATUS [<file>]
    Writes the current settings as a command file: the LOAD commands for the
    files loaded, the LOG command for an open log file, and one SET command
    per switch shown by STATUS.  TAKE of that file restores them.  The
    default file is trelvo.tak; no extension is added to a given name.
SAVE LEXICON [<file>]
    Writes the lexicon held in memory as a lexicon file, using the current
    markers (SET MARKER).  The default file is trelvo.lex; no extension is
    added to a given name.  When no lexicon is loaded, no file is written.
)TXT"},
// SET list and sub-topics
HelpText{"set", R"TXT(SET AMBIGUITIES <number>               limit on the parses displayed
SET ZANDOR-DICTIONARY {SPLIT|UNIFIED}  ZANDOR dictionary style
SET CHECK-CYCLES {ON|OFF}              cycle checking in the parser
SET COMMENT [<character>]              comment character
SET FAILURES {ON|OFF}                  failure mode
SET FEATURES {TOP|ALL|OFF|FLAT|FULL}   feature display mode and style
SET GLOSS {ON|OFF}                     gloss display
SET MARKER {RECORD|WORD|CATEGORY|FEATURES|GLOSS} <marker>
                                       lexicon field markers
SET TIMING {ON|OFF}                    timing of LOAD and FILE commands
SET TOP-DOWN-FILTER {ON|OFF}           top-down filtering in the parser
SET TREE {FLAT|FULL|INDENTED|OFF}      tree display
SET TRIM-EMPTY-FEATURES {ON|OFF}       trimming of empty features
SET UNIFICATION {ON|OFF}               unification
SET VERBOSE {ON|OFF}                   verbose mode
SET WARNINGS {ON|OFF}                  display of warnings
SET WRITE-ZANDOR-PARSES {ON|OFF}       FILE DISAMBIGUATE analysis output

Type HELP SET <keyword> for more information on a specific SET command.
)TXT"},
HelpText{"set ambiguities", R"TXT(SET AMBIGUITIES <number>
    Sets the maximum number of parses to display when the parse of a
    sentence is ambiguous.  The number must be above 0: a value that is not
    (or that does not begin with a digit) is refused with an error and the
    limit becomes 1.  The default is 10.
)TXT"},
HelpText{"set check-cycles", R"TXT(SET CHECK-CYCLES {ON|OFF}
    ON makes the parser drop a new edge that repeats an edge among its own
    descendants (the same span, rule and features), which stops endless
    unary loops such as A -> B with B -> A.  OFF keeps such edges.  The
    default is ON.
)TXT"},
HelpText{"set comment", R"TXT(SET COMMENT [<character>]
    Sets the comment character: in command files and data files (grammar,
    lexicon, sentence and control files) it removes the rest of the line.
    Lines typed at the keyboard are never cut.  The first character of the
    word given becomes the comment character.  Without a character comments
    are switched off (with a warning); so does SET COMMENT followed by the
    current comment character inside a command file, since that character
    removes itself.  The default is ;.
)TXT"},
HelpText{"set failures", R"TXT(SET FAILURES {ON|OFF}
    ON switches failure mode on: when a sentence has no parse, it is parsed
    again without unification, then without the top-down filter, and finally
    the largest partial analyses (the parse "bush") are shown.  OFF shows
    only that the sentence cannot be parsed.  FILE DISAMBIGUATE never
    retries.  The default is OFF.
)TXT"},
HelpText{"set features", R"TXT(SET FEATURES {TOP|ALL|OFF|FLAT|FULL}
    Sets the display of feature structures after each parse tree; each
    command sets one of the following:
        TOP    show the features of the top node only
        ALL    show the features of every node of the tree
        FLAT   show the features in the flat form that runs on
        FULL   show the features in the full form, one label per line
        OFF    do not show features (ON shows them again)
    The default is TOP and FULL, with features shown.
)TXT"},
HelpText{"set gloss", R"TXT(SET GLOSS {ON|OFF}
    ON shows the glosses of the words under the parse trees, when the
    lexicon has glosses; OFF hides them.  Loading a lexicon with glosses (or
    an analysis file) switches gloss display on.  The default is ON.
)TXT"},
HelpText{"set marker", R"TXT(SET MARKER {RECORD|WORD|CATEGORY|FEATURES|GLOSS} <marker>
    Sets the marker of a field of the lexicon file records:
        RECORD     the beginning of a record; the default is \w
        WORD       the word entry; the default is \w
        CATEGORY   the category entry; the default is \c
        FEATURES   the features entry; the default is \f
        GLOSS      the gloss entry; the default is \g
    The markers take effect at the next LOAD LEXICON and at SAVE LEXICON.  A
    marker beginning with ? explains the marker and shows its default
    instead of setting it.
)TXT"},
HelpText{"set timing", R"TXT(SET TIMING {ON|OFF}
    ON times the LOAD and FILE commands: after each one the elapsed time and
    the processor time (user + system) are shown in seconds.  The default is
    OFF.
)TXT"},
HelpText{"set top-down-filter", R"TXT(SET TOP-DOWN-FILTER {ON|OFF}
    ON makes the parser use top-down filtering: an edge is kept only when
    its category can begin a constituent expected at its position.  OFF
    keeps every edge.  The default is ON.
)TXT"},
HelpText{"set tree", R"TXT(SET TREE {FLAT|FULL|INDENTED|OFF}
    Sets the layout of the parse trees:
        FLAT       a bracketed tree, (S (NP (N dog)) (VP (V barks))),
                   continued on indented lines when it is long
        FULL       a tree drawn with lines from each node down to its
                   parts (ON is the same)
        INDENTED   one node per line, indented by its depth
        OFF        no tree
    The default is FULL.
)TXT"},
HelpText{"set trim-empty-features", R"TXT(SET TRIM-EMPTY-FEATURES {ON|OFF}
    ON leaves out of the feature display every label whose value holds no
    atom; OFF shows them all.  The default is ON.
)TXT"},
HelpText{"set unification", R"TXT(SET UNIFICATION {ON|OFF}
    ON makes the parser check the feature constraints of the rules, so that
    only parses whose features unify are kept.  OFF parses with the
    context-free rules alone.  The default is ON.
)TXT"},
HelpText{"set verbose", R"TXT(SET VERBOSE {ON|OFF}
    ON makes FILE PARSE show each sentence on the screen instead of a
    progress mark, and FILE DISAMBIGUATE show each sentence and its parses.
    The default is OFF.
)TXT"},
HelpText{"set warnings", R"TXT(SET WARNINGS {ON|OFF}
    ON shows warning messages; OFF hides them, on the screen and in the log
    file alike.  Error messages are always shown.  The setting applies to the
    sentence grammar, the lexicon and the Mavik morphological parser.  The
    default is ON.
)TXT"},
HelpText{"set write-zandor-parses", R"TXT(SET WRITE-ZANDOR-PARSES {ON|OFF}
    ON makes FILE DISAMBIGUATE write, after each sentence of its output
    file, the parses (a \parse field) and their features (a \features
    field).  The default is OFF.
)TXT"},
HelpText{"set zandor-dictionary", R"TXT(SET ZANDOR-DICTIONARY {SPLIT|UNIFIED}
    Chooses how LOAD ZANDOR DICTIONARY reads its files.  SPLIT: one
    dictionary file per morpheme type, in the order prefix, infix, suffix,
    then the root files.  UNIFIED: any dictionary file may hold morphemes of
    any type.  The default is SPLIT.
)TXT"},
// SHOW list and sub-topics
HelpText{"show", R"TXT(SHOW LEXICON   print the lexicon held in memory
SHOW STATUS    same as STATUS
SHOW           same as STATUS

Type HELP SHOW LEXICON or HELP STATUS for more information.
)TXT"},
HelpText{"show lexicon", R"TXT(SHOW LEXICON
    Prints the lexicon held in memory, letter by letter with the entries
    stored under each (form, gloss, category and features), on the standard
    output.  Nothing is printed when no lexicon is loaded.
)TXT"},
HelpText{"show status", R"TXT(SHOW STATUS
    Same as STATUS: shows the files loaded and the settings of the SET
    switches.  SHOW alone does the same.
)TXT"},
HelpText{"status", R"TXT(STATUS
    Shows the names of the files loaded (grammar, lexicon or analysis files,
    Mavik files) and of the log file, then the settings of the SET switches:
    ambiguity limit, comment character, failures, feature display, gloss
    display, lexicon markers, timing, tree display, trimming of empty
    features, unification, verbose output and warnings.  SHOW STATUS and
    SHOW are synonyms of STATUS.
)TXT"},
HelpText{"system", R"TXT(SYSTEM [<command>]
!<command>
    Runs <command> through the command interpreter (/bin/sh).  SYSTEM alone
    starts an interactive shell (the one named by the environment variable
    SHELL, else /bin/sh) until you type exit to return to Trelvo.  An
    exclamation mark at the start of a line is a synonym of SYSTEM.
)TXT"},
HelpText{"take", R"TXT(TAKE [<file>]
    Reads commands from <file>, one command per line; the comment character
    removes the rest of a line.  The default extension is .tak; the default
    file is trelvo.tak.  Command files may be nested three deep.  In a
    command file, a relative name given to TAKE, CD or LOAD, or as the input
    file of FILE, is taken from the directory of that command file.  A
    command file also ends at QUIT or EXIT, and at an invalid command.  The
    -t option on the command line names a command file too.  At start-up,
    trelvo.tak (or trel-vo.tak) is taken from the current directory, or else
    from the directory of the program.
)TXT"},
};

// Has to be constexpr, as does the table it reads, because static_assert accepts only an
// expression that can be evaluated during compilation. The check therefore costs nothing when the
// program runs.
constexpr bool isSortedByTopic() {
    // is_sorted looks for a row that is less than the one before it. Two rows with the same key
    // pass, since neither is less than the other, but lower_bound stops at the first of them and
    // the second text would never be shown. A new row therefore needs a key that is not yet in the
    // table; this check will not catch a repeated one.
    return std::is_sorted(aTexts_m.begin(), aTexts_m.end(), [](const HelpText& a, const HelpText& b) {
        // The string_view wrappers make this a comparison of characters; comparing bare pointers
        // would order addresses. A key that is the beginning of another comes first, and a blank
        // sorts before a hyphen and before letters, so "load" is followed by "load analysis" and
        // the other "load ..." rows, and "log" comes after them all. This must stay the same
        // ordering as the one findHelpText searches with, or the check would approve a table that
        // the search cannot use.
        return std::string_view(a.pszTopic) < std::string_view(b.pszTopic);
    });
}
// Stops the build when a row is out of place. Putting "set trim-empty-features" before "set tree"
// would fail here, because the keys first differ at "i" and "e". Without the check such a slip
// would go unnoticed: the bisection could turn the wrong way and miss a topic that is in the
// table, and HELP would then print just an empty line for it.
static_assert(isSortedByTopic(), "help topics must stay sorted by key");

}  // namespace

// Returns a view of the array, not a copy; the array has static storage, so the view stays valid
// for the whole run. The HELP command prints the rows in this order and pads each name to eleven
// columns. DIRECTORY, with nine letters, leaves two blanks before its description; a name of
// eleven letters or more would run straight into it.
std::span<const HelpSummaryLine> helpSummary() { return aSummary_m; }

// Gives the whole table as a read-only view, in the order the static_assert enforces. A caller
// that walks it meets each topic directly before its sub-topics, for example "file", then "file
// disambiguate" and "file parse". The rows are fixed during compilation, so the view does not
// depend on the order in which other static objects are set up.
std::span<const HelpText> helpTexts() { return aTexts_m; }

// Returns the text for a complete topic path, or nullptr if no row has exactly that key.
// Abbreviations are not resolved here: the caller must already have replaced "l g" with "load
// grammar", in lower case and with one blank between the words. The pointer refers to constant
// text in the table, so the caller may keep it but must not free it. printTopic relies on the
// nullptr result to leave out the text and still print its closing newline.
const char* findHelpText(std::string_view sTopic) {
    // Finds the first row whose key is not less than sTopic, halving the range each time, so about
    // six comparisons are enough for this table. The row found may be a different topic: "load
    // mavi" lands on "load mavik", and an empty topic lands on "cd", the first row. For "load
    // mavik" itself the search stops at that row and not at "load mavik grammar", because the
    // shorter key sorts first.
    auto it = std::lower_bound(aTexts_m.begin(), aTexts_m.end(), sTopic,
                               [](const HelpText& a, std::string_view k) { return std::string_view(a.pszTopic) < k; });
    // The end test has to come first, since a topic that sorts after "take", such as "zandor",
    // leaves the iterator past the last row, where it must not be dereferenced. The equality test
    // then turns away near misses, so a partial key like "load mavi" gives nullptr instead of the
    // text of "load mavik". Case counts as well: "LOAD" sorts before "cd", lands on that first row
    // and is refused.
    if (it == aTexts_m.end() || std::string_view(it->pszTopic) != sTopic) return nullptr;
    // The text already ends with a newline of its own, because each raw string closes on a fresh
    // line. The newline that printTopic adds therefore shows as an empty line after the topic. A
    // new text should end the same way to keep that spacing.
    return it->pszText;
}

}  // namespace trelvo
