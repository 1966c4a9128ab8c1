/*
 * Runs a modal dialog that fetches one file chosen from a download list. Depending on
 * pool.DownloadType, it then either opens the file as a bracket through the main window or merges
 * its game results into the open pool. Form_Load fills the combo from the list file: items are
 * sorted by description, and each item's data keeps its 1-based position in fileTypes_.
 * cmdDownload_Click disables the inputs and runs one pass. RunPass fetches through Inet1_, writes
 * the body to DownloadPath and hands off to PassResults or PassBracket. Along the way the flags
 * transferFailed_, resultsMismatch_, fileUnusable_ and passDone_ are set, and together they decide
 * whether the dialog accepts; closing_ stops a pass that returns after done() from touching the
 * window.
 */
#include "web/frmDownload.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "core/file_replace.h"
#include "core/regular_file.h"
#include "core/sound_effects.h"
#include "platform/control_helpers.h"
#include "platform/error_report.h"
#include "platform/main_window_api.h"
#include "platform/twips.h"
#include "web/logic/email_report.h"
#include "web/logic/web_site.h"
#include "web/web_files.h"

namespace qb {
namespace {

constexpr const char* kWindowName = "frmDownload";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Case-insensitive order, as a sorted list box keeps it.
bool Before(const std::string& a, const std::string& b) {
  return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) < 0;
}

}  // namespace

frmDownload::frmDownload(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), Inet1_(std::make_unique<Transfer>()) {
  setObjectName(kWindowName);
  setWindowTitle("Download from Internet");
  resize(TwipsToPixels(QSize(7200, 5400)));

  comFileType_ = new QComboBox(this);
  comFileType_->setObjectName("comFileType");
  comFileType_->setEditable(false);
  comFileType_->setToolTip("Select the type of file to download.");
  // Wide enough for the usual descriptions; a longer one shows whole in the
  // drop-down list without widening the window past the screen.
  comFileType_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  comFileType_->setMinimumContentsLength(40);
  // The box starts at 120 seconds; RunPass normalizes whatever is typed there before using it.
  txtTimeout_ = new QLineEdit("120", this);
  txtTimeout_->setObjectName("txtTimeout");
  txtTimeout_->setToolTip(
      "Enter the amount of time (in seconds) after which to cancel the transaction.");
  txtTimeout_->setMaximumWidth(TwipsToPixels(900));
  // The filter selects the whole timeout text when the box gains focus (see eventFilter).
  txtTimeout_->installEventFilter(this);
  txtMessages_ = new QPlainTextEdit(this);
  txtMessages_->setObjectName("txtMessages");
  txtMessages_->setReadOnly(true);
  txtMessages_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  cmdDownload_ = MakeButton(this, "cmdDownload", "&Download",
                            "Begin the process to download the bracket file from the Internet.",
                            [this] { cmdDownload_Click(); });
  // Return runs Download until OfferContinue takes the default away after a results mismatch.
  cmdDownload_->setDefault(true);
  cmdCancel_ = MakeButton(this, "cmdCancel", "Cancel", "Close the window without downloading.",
                          [this] { cmdCancel_Click(); });
  auto* cmdHelp = MakeButton(this, "cmdHelp", "&Help", "", [this] { cmdHelp_Click(); });

  auto* grid = new QGridLayout;
  AddLabeledRow(grid, 0, "&File Type:", comFileType_, 2);
  auto* lblSeconds = new QLabel("seconds", this);
  AddLabeledRow(grid, 1, "&Time-out after:", txtTimeout_);
  grid->addWidget(lblSeconds, 1, 2);
  grid->setColumnStretch(2, 1);
  auto* lblMessages = new QLabel("&Messages:", this);
  lblMessages->setBuddy(txtMessages_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdDownload_);
  buttons->addWidget(cmdCancel_);
  buttons->addWidget(cmdHelp);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(lblMessages);
  layout->addWidget(txtMessages_, 1);
  layout->addLayout(buttons);

  // activated is emitted only for the user's own choice, not for setCurrentIndex or FindListText
  // in Form_Load, so the sound and the mismatch reset follow user picks only.
  connect(comFileType_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { comFileType_Click(); });
  // Each state change is logged; an Error state also marks the pass as failed.
  Inet1_->SetStateHandler([this](TransferState s) { Inet1_StateChanged(s); });
  // The fetch waits for the network; the window keeps answering meanwhile,
  // so Cancel can stop it.
  Inet1_->SetIdleHandler([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });

  // Form_Load can throw (a read error in the list raises UnexpectedError), so it runs inside
  // RunGuarded under the window's name.
  RunGuarded(ctx_, this, false, kWindowName, [this] { Form_Load(); });
  comFileType_->setFocus();
}

frmDownload::~frmDownload() {
  // Form_Unload: a transfer still running goes without a word.
  Inet1_->Cancel();
  // Pops a busy cursor that is still pushed, keeping the application's override-cursor stack
  // balanced.
  RestorePointer();
}

// exec blocks until done() is called; leaving scope then runs the destructor, which cancels any
// transfer.
void frmDownload::ShowModal(AppContext& ctx, QWidget* parent) {
  frmDownload dlg(ctx, parent);
  dlg.exec();
}

void frmDownload::Form_Load() {
  PoolState& pool = ctx_.pool;
  // Every load starts with cleared flags and an empty choice list.
  transferFailed_ = false;
  resultsMismatch_ = false;
  fileTypes_.clear();

  const std::string listFile = ReadableDataFile(ctx_, kDownloadListFileName);
  // Only a regular file: a pipe of that name would keep the window waiting.
  std::string bytes;
  // ec carries the reason a read failed; file_too_large and a not-regular-file error are told
  // apart below.
  std::error_code ec = ReadRegularFile(listFile, bytes, kMaxDownloadListBytes);
  DownloadList list;
  try {
    if (!ec) list = ReadDownloadList(bytes);
  } catch (const std::bad_alloc&) {
    list = DownloadList();
    ec = std::make_error_code(std::errc::not_enough_memory);
  }
  if (ec == std::errc::file_too_large || ec == std::errc::not_enough_memory) {
    // The list is there: it is not missing, it cannot be read.
    ctx_.prompts.Beep();
    ctx_.prompts.Show(FileReadFailureText(listFile, ec, "the Internet Download file"),
                      MsgIcon::Critical);
    return;
  }
  // After a failed read the list stays default-constructed and ends here too; only a
  // not-regular-file error appends its reason to the missing-list text.
  if (!list.headerFound) {
    ctx_.prompts.Beep();
    std::string text = kListMissingText;
    if (ec.category() == NotRegularFileCategory()) text += "\r\n" + FileReadFailureText(listFile, ec);
    ctx_.prompts.Show(text, MsgIcon::Critical);
    return;
  }
  fileTypes_ = list.choices;
  // Indices are sorted instead of the choices, so fileTypes_ keeps file order and each item stores
  // its 1-based position. Example: descriptions Zeta, alpha, Beta give order 1, 2, 0, so the items
  // read alpha=2, Beta=3, Zeta=1. stable_sort keeps equal descriptions in file order.
  std::vector<int> order(fileTypes_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return Before(fileTypes_[a].description, fileTypes_[b].description);
  });
  for (int i : order) comFileType_->addItem(Q(fileTypes_[i].description), i + 1);
  // Nothing is selected, so Download refuses until a choice is made; results mode preselects
  // below.
  comFileType_->setCurrentIndex(-1);

  const std::string host = ConfiguredWebSite(ctx_).host;
  const bool results = pool.DownloadType == "Results";
  setWindowTitle(Q((results ? "Download Results from " : "Download Brackets from ") + host));
  // The title and the combo are set before a list read error is thrown.
  if (!list.readError.empty()) throw UnexpectedError(list.readErrorNumber, list.readError);
  if (!results) return;
  // Results mode preselects the description saved by the last merge; if the index is still -1
  // afterwards, the user is warned.
  FindListText(comFileType_, Q(pool.Pool.DownloadSource));
  if (comFileType_->currentIndex() < 0) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kNotFromDownloadText, MsgIcon::Exclamation);
  }
}

// This is the description captured when the pass started, not the combo's current text.
std::string frmDownload::SelectedDescription() const { return passChoice_; }

void frmDownload::comFileType_Click() {
  PlaySoundEffect(ctx_.pool, ctx_.waves, "start");
  // The mismatches listed were those of the file chosen before: another
  // choice is compared afresh.
  if (resultsMismatch_) {
    resultsMismatch_ = false;
    OfferContinue(false);
  }
}

void frmDownload::cmdDownload_Click() {
  // Guards against re-entry: the idle handler's processEvents can deliver a second click while a
  // pass runs.
  if (passRunning_) return;
  PoolState& pool = ctx_.pool;
  PlaySoundEffect(pool, ctx_.waves, "start");
  pool.SoundPlayed = 0;
  fileUnusable_ = false;
  // Each pass stands on its own: a failure before does not fail this one.
  transferFailed_ = false;
  passDone_ = false;
  const int item = comFileType_->currentIndex();
  if (item < 0) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kSelectFileTypeText);
    return;
  }
  // The item's data is the 1-based index into fileTypes_ that Form_Load stored.
  const int n = comFileType_->itemData(item).toInt();
  const std::string address = fileTypes_.at(static_cast<size_t>(n - 1)).address;
  if (pool.DownloadPath.empty()) pool.DownloadPath = UserDataFile(ctx_, kDownloadedPoolFileName);
  // Refuses to download over the file of the pool that is open.
  if (SameFile(pool.DownloadPath, pool.PoolFilePath)) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kDownloadOverPoolText, MsgIcon::Exclamation);
    return;
  }
  // Captured now, so the description recorded after success names the file that was fetched.
  passChoice_ = comFileType_->currentText().toStdString();

  passRunning_ = true;
  hourglass_ = true;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  cmdDownload_->setEnabled(false);
  // The window answers during the fetch: what the pass was started with stays put.
  comFileType_->setEnabled(false);
  txtTimeout_->setEnabled(false);
  // Any exception, a write failure from RunPass included, is reported. The transfer is then
  // cancelled and passDone_ cleared, so the dialog does not accept.
  try {
    RunPass(address);
  } catch (const std::exception& e) {
    hourglass_ = false;
    ReportUnexpectedError(ctx_, this, false, e, kWindowName);
    Inet1_->Cancel();
    passDone_ = false;
  }
  passRunning_ = false;
  if (closing_) return;  // closed while the pass ran: nothing more to show
  comFileType_->setEnabled(true);
  txtTimeout_->setEnabled(true);
  cmdDownload_->setEnabled(true);
  RestorePointer();
  // Accepts only a finished pass with no failure flag. For example, a mismatch leaves the window
  // open, offering Continue.
  if (passDone_ && !transferFailed_ && !resultsMismatch_ && !fileUnusable_) {
    pool.PoolChanged = true;
    accept();
  }
}

void frmDownload::RunPass(const std::string& address) {
  // The typed text becomes seconds plus a display text; the text is written back so the box shows
  // the value actually used.
  const DownloadTimeout timeout = NormalizeDownloadTimeout(txtTimeout_->text().toStdString());
  txtTimeout_->setText(Q(timeout.text));
  Inet1_->SetRequestTimeout(timeout.seconds);
  // Each pass starts a fresh log.
  messages_.clear();
  AppendMessages("Download requested for " + address + "\r\n");
  AppendMessages("Starting...");

  // Fetch blocks while the idle handler pumps events; a close during it sets closing_ and cancels.
  FetchResult got = Inet1_->Fetch(address);
  if (closing_) return;
  if (got.ok) {
    downloaded_ = std::move(got.body);
    // Written whole or not at all, and only once the whole file has arrived.
    std::string file = downloaded_ + "\r\n";
    PoolState& pool = ctx_.pool;
    std::error_code ignored;  // a folder removed since the start comes back
    std::filesystem::create_directories(std::filesystem::path(pool.DownloadPath).parent_path(),
                                        ignored);
    if (std::error_code ec = ReplaceFileContents(pool.DownloadPath, file))
      throw std::runtime_error("The downloaded file could not be written to " +
                               pool.DownloadPath + ": " + ec.message());
  } else {
    // A cancelled fetch adds no error line.
    transferFailed_ = true;
    downloaded_.clear();
    if (!got.cancelled && !got.error.empty()) AppendMessages(got.error + "\r\n");
  }
  RestorePointer();

  // The mode handler runs even after a failed fetch, so it can tell the user; an unknown mode is
  // reported instead.
  const std::string& type = ctx_.pool.DownloadType;
  if (type == "Results") {
    PassResults();
  } else if (type == "Bracket") {
    PassBracket();
  } else {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kDownloadTypeNotSetText, MsgIcon::Critical);
  }
}

void frmDownload::PassResults() {
  PoolState& pool = ctx_.pool;
  if (transferFailed_) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kNotSuccessfulText);
    return;
  }
  LoadDownloadedResults();
  // On a mismatch the button becomes Continue. A second click fetches again with resultsMismatch_
  // still true, so LoadDownloadedResults skips the comparison and merges.
  if (resultsMismatch_) {
    OfferContinue(true);
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kMismatchText, MsgIcon::Exclamation);
  } else if (!fileUnusable_) {
    PlaySoundEffect(pool, ctx_.waves, "slurp");
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kResultsUpdatedText, MsgIcon::Information);
    passDone_ = true;
  }
}

void frmDownload::LoadDownloadedResults() {
  PoolState& pool = ctx_.pool;
  // compare is false on a Continue pass, so the mismatched results go in without another check.
  const bool compare = !resultsMismatch_;
  DownloadedResults r = ReadDownloadedResults(downloaded_, pool, compare);
  // A bracket of another size is why nothing fits: the log says so first.
  AppendMessages(r.sizeMismatchLine);
  if (r.readError) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(DownloadReadErrorMessage(r));
    fileUnusable_ = true;
    pool.DialogCancelled = true;
    return;
  }
  // Cleared before this comparison, so a matching file that follows a mismatch is accepted.
  resultsMismatch_ = false;
  if (!r.mismatchLines.empty()) {
    for (const std::string& line : r.mismatchLines) AppendMessages(line);
    resultsMismatch_ = true;
    return;
  }
  // Copying a file without winners would make every game not played.
  if (!r.hasWinners) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kNoResultsInFileText, MsgIcon::Exclamation);
    fileUnusable_ = true;
    OfferContinue(false);
    return;
  }
  MergeDownloadedResults(pool, r);
  // Remembered so the next results download preselects this description in Form_Load.
  pool.Pool.DownloadSource = SelectedDescription();
  OfferContinue(false);
}

void frmDownload::OfferContinue(bool offer) {
  cmdDownload_->setText(offer ? "&Continue" : "&Download");
  // Results that do not match go in only by a deliberate click: no Return
  // continues, and the focus waits on the mismatches to be reviewed.
  cmdDownload_->setDefault(!offer);
  if (offer) txtMessages_->setFocus();
}

void frmDownload::PassBracket() {
  PoolState& pool = ctx_.pool;
  if (transferFailed_) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kNotSuccessfulText);
    return;
  }
  // Bracket mode needs the main window to open the downloaded file.
  if (!ctx_.main) throw std::logic_error("No main window to open the bracket in");
  // Reset first, so only the open itself can report a cancellation.
  pool.DialogCancelled = false;
  ctx_.main->InitialOpen(pool.DownloadPath);
  if (pool.DialogCancelled) {
    // The open has told the user why.
    fileUnusable_ = true;
    return;
  }
  pool.Pool.DownloadSource = SelectedDescription();
  PlaySoundEffect(pool, ctx_.waves, "slurp");
  ctx_.prompts.Beep();
  ctx_.prompts.Show(kDownloadCompletedText);
  passDone_ = true;
}

void frmDownload::Inet1_StateChanged(TransferState state) {
  if (state == TransferState::Error) transferFailed_ = true;
  AppendMessages(DownloadLogText(state));
}

void frmDownload::AppendMessages(const std::string& text) {
  // Empty text is ignored, so optional lines such as sizeMismatchLine can be passed as they are.
  if (text.empty()) return;
  messages_ += text;
  QString shown = Q(messages_);
  // messages_ keeps CR LF (as Messages() returns it); the widget is given LF line ends.
  shown.replace("\r\n", "\n");
  txtMessages_->setPlainText(shown);
  txtMessages_->moveCursor(QTextCursor::End);
  txtMessages_->ensureCursorVisible();
}

void frmDownload::RestorePointer() {
  // hourglass_ pairs each setOverrideCursor with one restore, so calls from cancel, close and the
  // destructor pop the cursor once between them.
  if (!hourglass_) return;
  hourglass_ = false;
  QApplication::restoreOverrideCursor();
}

void frmDownload::cmdCancel_Click() {
  // A fetch still running when Cancel is pressed counts as failed.
  transferFailed_ = true;
  RestorePointer();
  QDialog::reject();
}

void frmDownload::cmdHelp_Click() {
  if (ctx_.main) ctx_.main->DisplayContextHelp(kHelpFile, kHelpContext, kWindowName);
}

// Escape goes through the same path as the Cancel button.
void frmDownload::reject() { cmdCancel_Click(); }

void frmDownload::done(int result) {
  // Closing stops a transfer in progress: an interrupted pass loads nothing.
  closing_ = true;
  Inet1_->Cancel();
  PlaySoundEffect(ctx_.pool, ctx_.waves, "drcls3");
  QDialog::done(result);
}

bool frmDownload::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtTimeout_ && event->type() == QEvent::FocusIn) {
    // After the click that gave the focus has placed the caret.
    QTimer::singleShot(0, txtTimeout_, [box = txtTimeout_] { SelectAllText(box); });
  }
  return QDialog::eventFilter(watched, event);
}

void frmDownload::closeEvent(QCloseEvent* event) {
  // Only a close that comes from the window system clears SoundPlayed.
  if (event->spontaneous()) ctx_.pool.SoundPlayed = 0;
  // A close in the middle of a pass marks it failed, so it is not accepted.
  transferFailed_ = true;
  RestorePointer();
  QDialog::closeEvent(event);
}

}  // namespace qb
