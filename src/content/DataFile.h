#pragma once
// The one reader of DATAFILE.txt. Every window that uses the data file (topic menus, the topic
// window, the case-study bar, the strategy notebook and its demo button) reads it whole with
// FileText and cuts its piece out with the functions below, so the format lives here only.
//
// The file is Windows-1252 text with CR LF line breaks; a lone CR or LF is an ordinary
// character. Every marker, title and token is found by a plain, case-sensitive search of the
// whole text, and its first occurrence counts. Nothing here caches: callers read afresh.
//
// Layout, top to bottom: a header line; ten topic lists (<CODE>ZZZ1 ... <CODE>ZZZ1E, one title
// per line); one topic text per title (a heading line repeating the title, the text, a line
// "XXX"); the case-study list (CASESTUDIESLISTAAAA ... CASESTUDIESLISTAAAAE); the demo section
// (tavrin ... tavrio); the notebook sections (<TOKEN> ... <TOKEN>E, a token holding "XXX"). The
// last section of the file is never indexed, so the file ends with a closing section that
// belongs to no notebook category.
#include <QString>
#include <QStringList>

#include <array>

namespace datafile {

// ---- reading ------------------------------------------------------------------------------

constexpr int kErrFileNotFound = 53;   // no file at the path
constexpr int kErrReadFailed = 75;     // the file exists but cannot be opened or read

struct FileTextResult
{
    QString text;        // the whole file decoded from Windows-1252 ("" for an empty file)
    int error = 0;       // 0, kErrFileNotFound or kErrReadFailed
    QString errorText;   // a sentence naming the path, for a message box
    bool ok() const { return error == 0; }
};

constexpr int kErrDamaged = 1000;      // DATAFILE.txt is there but holds no usable text

// Bounds of a data file, checked as it is read: past any of them the file counts as damaged,
// so that a runaway file costs start-up a moment rather than minutes and gigabytes. The file
// shipped with the program is about 350 KB with at most a dozen topics per list and notebook
// sections of under 2,000 characters.
constexpr qint64 kMaxFileBytes = 8LL << 20;
constexpr int kMaxTopicsPerList = 500;         // lines in one topic list
constexpr qsizetype kMaxListChars = 64 * 1024; // characters between a list's markers
constexpr int kMaxSections = 2000;             // notebook section start tokens, repeats too
constexpr qsizetype kMaxSectionChars = 256 * 1024;  // characters of one notebook section

// Reads the whole file at `path` in one go. A missing file fails before anything is opened
// and creates nothing; anything but a plain file (a FIFO, a device) and a file of more than
// `maxBytes` (negative: no bound) fail with kErrReadFailed without being read.
FileTextResult FileText(const QString& path, qint64 maxBytes = -1);

// What is wrong with a data file's text, "" when nothing. The text: empty, no CR LF line
// breaks (LF only, CR only, none), characters that are not text (control characters other
// than tab, CR and LF), a last line without its CR LF (a file cut short). The structure: a
// topic list, the case-study list or the demo section with one marker and not the other; fewer
// topic texts (lines "XXX") than the lists name topics; a notebook section (a start token on a
// line of its own) without its end token or a last section of a notebook category (the closing
// section is missing); and the bounds above.
QString damage(const QString& text);

// Reads DATAFILE.txt: FileText, then damage(); a file over kMaxFileBytes is not read past
// the bound and counts as damaged. A
// damaged file fails with kErrDamaged, an errorText naming the file and what is wrong with it,
// and an empty text, so that every reader of the data file treats it as it treats a missing one.
FileTextResult ReadDataFile(const QString& path);

// ---- sections -----------------------------------------------------------------------------

struct Section
{
    QString before;   // the text ahead of the first start marker ("" when it is missing)
    QString between;  // from after the start marker to the first end marker after it
    QString rest;     // after that end marker (after the start marker when the end is missing)
};

// Cuts `text` at the first `startMarker` and the first `endMarker` after it. A missing start
// marker searches the end marker from the start of the text; a missing end marker gives an
// empty `between`. Both markers must be non-empty.
Section ExtractSection(const QString& text, const QString& startMarker, const QString& endMarker);

// Replaces each CR LF pair by ',' and splits at ','. An empty text gives no parts.
QStringList splitLines(const QString& text);

// ---- topic lists and topic texts ----------------------------------------------------------

// The ten topic codes in menu-bar order.
constexpr std::array<const char*, 10> kTopicCodes = {
    "LOGISTICS", "OPERATIONS", "SALESANDMARKETING", "SERVICE", "FINANCEECONOMICS",
    "DECOMPOSITION", "STRATEGY", "PROJECTRISKMANAGEMENT", "CHANGE", "LEARNINGINNOVATION"};

QString topicListStart(const QString& code);  // code + "ZZZ1"
QString topicListEnd(const QString& code);    // code + "ZZZ1E"

// The captions of a topic menu's items, from item 0 (the template) down. A list body that
// splits into the pieces 0..U gives the items 0..U: item k shows piece k for k < U, and the
// last item repeats item 0's caption at the time it was added (piece 0 when U >= 2, else "").
// For a well-formed list that is: "", the titles in file order, "". A missing list, or a body
// with at most one piece, gives the blank item 0 alone.
QStringList topicMenuCaptions(const QString& fileText, const QString& code);

// The titles a topic list offers: its menu captions without blanks.
QStringList topicTitles(const QString& fileText, const QString& code);

// What the topic window shows for `title` (empty title: nothing, return ""). The text runs
// from the title's heading (its second occurrence) to the first "XXX" after it; the result is
// the title, CR LF and that text, cut after its last CR LF pair. A title that occurs only once
// shows what follows its list entry up to the next "XXX". A title that no longer occurs at all
// (the file changed after the menus were built) shows the title and one line break.
QString topicText(const QString& fileText, const QString& title);

// ---- case studies -------------------------------------------------------------------------

constexpr int kCaseStudyButtons = 19;   // buttons 0..18; the last one is hidden
constexpr const char* kCaseStudyStart = "CASESTUDIESLISTAAAA";
constexpr const char* kCaseStudyEnd = "CASESTUDIESLISTAAAAE";

// Entry i captions case-study button i; an empty entry leaves that button's caption as it
// was. The rest of the start marker's line is skipped, the text ahead of the end marker on its
// line is used, and anything past the 19th entry is ignored. At most kCaseStudyButtons entries.
QStringList caseStudyTitles(const QString& fileText);

// ---- demo section -------------------------------------------------------------------------

constexpr const char* kDemoStart = "tavrin";
constexpr const char* kDemoEnd = "tavrio";

// The text between the first "tavrin" and the first "tavrio" after it ("" when missing).
QString demoSection(const QString& fileText);

// ---- notebook sections --------------------------------------------------------------------

constexpr int kSectionsPerCategory = 12;  // one notebook tab per section

// The notebook's 44 category codes, by option index.
constexpr std::array<const char*, 44> kCategoryCodes = {
    "PROCXXX", "SUPPCHXXX", "HRXXX", "ODESXXX", "INFSTXXX", "OLTECHXXX",
    "MARSALESXXX", "MARPRINSXXX", "MARSTSXXX", "MARSPBXXX", "SERVXXX", "RMMACXXX",
    "RMMICXXX", "FRATSCXXX", "DECOMPXXX", "CUSTATXXX", "PRESSFORXXX", "STRATDEVXXX",
    "SCENPLANXXX", "STRATOPSXXX", "TARGMAPXXX", "MANSTRATSXXX", "PROJMANXXX", "RISKMANGXXX",
    "TIMEMANGXXX", "LEADSTRATXXX", "GRPSTRATSXXX", "GOLATTNSXXX", "PPLANALYSXXX",
    "CHANSTRATSXXX", "CIPRINSXXX", "INVRDMXXX", "PROBIDXXX", "IDEAGENXXX", "IDEASELXXX",
    "IDEADEVELXXX", "IDEACOMMXXX", "ORGLEARNXXX", "RMMAC_B2XXX", "CUSTAT_B2XXX",
    "STRATOPS_B2XXX", "RISKMANG_B2XXX", "CHANSTRATS_B2XXX", "CHANSTRATS_B3XXX"};

// The whole text cut at CR LF pairs, blanks and commas, each token in capitals (empty tokens
// between two separators included).
QStringList notebookTokens(const QString& fileText);

// A token that holds "XXX", is not "XXX" itself and does not end in 'E'.
bool isSectionStartToken(const QString& token);

// The section start tokens in file order, repeats included, without the file's last one.
QStringList sectionIndex(const QString& fileText);

// The tokens of `index` that hold `categoryCode`, in order, at most kSectionsPerCategory.
QStringList categorySections(const QStringList& index, const QString& categoryCode);

// The section a start token opens: from after its first occurrence to the first occurrence
// of the token followed by 'E' after that ("" when either is missing). Its first line is the
// start token's line (normally empty), its title line comes next.
QString sectionText(const QString& fileText, const QString& startToken);

// A section's title: the second piece of its text split at CR LF pairs and commas ("" when
// there is none).
QString sectionTitle(const QString& sectionText);

// Each word's first letter in capitals and the other letters small (words part at blanks).
QString properCase(const QString& text);

} // namespace datafile
