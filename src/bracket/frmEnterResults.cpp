/*
 * Shows the pool's bracket so the actual game results can be entered by dragging, and stores them
 * in the pool on OK. A team box, or a decided winner box, is dragged onto a winner box, a round
 * caption or back onto the team column. board_ judges each drop and returns a DropOutcome, and
 * Apply redraws from it. cmdOK_Click copies the board's results and the tiebreaker amount into the
 * pool and rescores the entries. Cancel and preview first ask about unsaved changes and may run OK
 * with closing_ or previewing_ set, so OK leaves the window open. A window refused in its
 * constructor never gets a view_, and OK, preview and FirstField check for that.
 */
#include "bracket/frmEnterResults.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "bracket/bracket_windows.h"
#include "core/bracket.h"
#include "core/scoring.h"
#include "core/text_format.h"
#include "platform/control_helpers.h"
#include "platform/error_report.h"
#include "platform/main_window_api.h"

namespace qb {

namespace {

// ColourWinnerBoxes applies both colours to a game's winner box and its seed box alike.
const QColor kUndecided(0, 255, 255);  // cyan
const QColor kDecided(255, 255, 0);    // yellow

// A seed of zero or less leaves the seed box empty: SeedText(0) gives "" and SeedText(3) gives
// "3".
QString SeedText(int seed) {
  return seed > 0 ? QString::number(seed) : QString();
}

}  // namespace

// RefuseWithoutBracket runs before any widget is built. On refusal the constructor returns with no
// view, layout or tiebreaker frame, and the main window drops the window through DialogCancelled.
frmEnterResults::frmEnterResults(AppContext& ctx, QWidget* parent)
    : BracketWindow(ctx, parent), board_(ctx.pool) {
  PoolState& s = ctx_.pool;
  setObjectName("frmEnterResults");
  setWindowTitle("Enter Results");
  escapeCancels_ = true;
  if (RefuseWithoutBracket()) return;
  // Only a tiebreaker that is used and is not of the "games picked correctly" type needs an amount
  // typed in. This flag decides whether the geometry makes room for the frame and whether the
  // frame is shown.
  numericTiebreaker_ =
      s.Pool.TiebreakerUsed && s.Pool.TiebreakerType != "Actual Games Picked Correctly";

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new BracketView(this);
  layout->addWidget(view_);
  // The same geometry later sizes the window through SizeToBracket, so the view and the window
  // agree on the bracket's extent.
  BracketGeometry g =
      ComputeBracketGeometry({s.NumSlots, s.NumRounds, s.Pool.DualSided, s.Pool.RePair,
                              numericTiebreaker_, BracketVariant::Results});
  view_->SetBracketGeometry(g);

  fraTiebreaker = new QFrame;
  fraTiebreaker->setObjectName("fraTiebreaker");
  fraTiebreaker->setFrameShape(QFrame::Box);
  auto* frameLayout = new QVBoxLayout(fraTiebreaker);
  frameLayout->setContentsMargins(3, 1, 3, 2);
  frameLayout->setSpacing(0);
  lblTiebreaker = new QLabel("Tiebreaker:");
  lblTiebreaker->setObjectName("lblTiebreaker");
  lblTiebreakerType = new QLabel(QString::fromStdString(s.Pool.TiebreakerType));
  lblTiebreakerType->setObjectName("lblTiebreakerType");
  lblTiebreakerType->setWordWrap(true);
  txtTiebreakerAmt = new QLineEdit(QString::fromStdString(NumberText(s.Pool.TiebreakerActual)));
  txtTiebreakerAmt->setObjectName("txtTiebreakerAmt");
  txtTiebreakerAmt->setToolTip("Enter the actual amount for the tiebreaker.");
  // A plain amount only, so what is stored is what was typed.
  AcceptTiebreakerAmounts(txtTiebreakerAmt);
  // Each widget in the frame gets a 10-pixel font and this window's event filter. Clicks and keys
  // there then reset SoundPlayed, and a right click opens the OK/Cancel pop-up as it does over the
  // bracket.
  for (QWidget* w : {static_cast<QWidget*>(lblTiebreaker), static_cast<QWidget*>(lblTiebreakerType),
                     static_cast<QWidget*>(txtTiebreakerAmt)}) {
    QFont f = w->font();
    f.setPixelSize(10);
    w->setFont(f);
    frameLayout->addWidget(w);
    w->installEventFilter(this);
  }
  fraTiebreaker->installEventFilter(this);
  // Without a place in the geometry the frame is only parented to the window. ShowTiebreakerEntry
  // hides it in that case, because no room is made when numericTiebreaker_ is false.
  if (g.tiebreakerFrame)
    view_->PlaceWidget(fraTiebreaker, *g.tiebreakerFrame);
  else
    fraTiebreaker->setParent(this);
  // Connected after the box's text has been set, so the stored amount does not count as an edit.
  connect(txtTiebreakerAmt, &QLineEdit::textChanged, this, [this] { changed_ = true; });

  // The board is loaded here before ColourWinnerBoxes asks it which games are decided.
  LoadTeamsAndResults();
  ShowTiebreakerEntry();
  ColourWinnerBoxes();
  SizeToBracket(this, g.width, g.height);

  connect(view_, &BracketView::Dropped, this, &frmEnterResults::OnDropped);
  connect(view_, &BracketView::MousePressed, this, &frmEnterResults::OnMousePressed);
  // Keys in the bracket only re-arm sounds and return false.
  view_->SetKeyHandler([this](BoxRef, QKeyEvent*) {
    ctx_.pool.SoundPlayed = 0;
    return false;
  });
  if (ctx_.main) ctx_.main->SetPreviewButtons();
  // Cleared last, so nothing done while the window was being set up counts as an unsaved change.
  changed_ = false;
}

// Null when the window was refused or no amount is asked for.
QWidget* frmEnterResults::FirstField() const {
  // The one box typed into; the winners are dragged.
  return view_ && numericTiebreaker_ ? txtTiebreakerAmt : nullptr;
}

// Bye slots have names but cannot be dragged, so no bye can be placed as a winner. The board is
// loaded from the stored pool before every game's winner box is filled.
void frmEnterResults::LoadTeamsAndResults() {
  const PoolState& s = ctx_.pool;
  for (int slot = 1; slot <= s.NumSlots; ++slot) {
    const TeamRecord& team = s.Teams[slot];
    view_->SetText({BracketPart::TeamName, slot}, QString::fromStdString(team.Name));
    view_->SetText({BracketPart::TeamSeed, slot}, SeedText(team.Seed));
    bool draggable = !board_.IsByeSlot(slot);
    view_->SetDraggable({BracketPart::TeamName, slot}, draggable);
    view_->SetDraggable({BracketPart::TeamSeed, slot}, draggable);
  }
  board_.Load(s.Pool);
  for (int g = 1; g <= board_.gameCount(); ++g) ShowWinner(g);
}

// A winner slot outside 1..NumSlots means the game is undecided. For example, Winner(g) giving 0
// leaves both boxes holding a single space, and neither can be dragged.
void frmEnterResults::ShowWinner(int game) {
  int slot = board_.Winner(game);
  bool decided = slot >= 1 && slot <= ctx_.pool.NumSlots;
  const TeamRecord* team = decided ? &ctx_.pool.Teams[slot] : nullptr;
  view_->SetText({BracketPart::Winner, game},
                 decided ? QString::fromStdString(team->Name) : QString(" "));
  view_->SetText({BracketPart::WinnerSeed, game}, decided ? SeedText(team->Seed) : QString(" "));
  view_->SetDraggable({BracketPart::Winner, game}, decided);
  view_->SetDraggable({BracketPart::WinnerSeed, game}, decided);
}

// Recolours every game, not only the one a drop touched, because one drop can also clear other
// games.
void frmEnterResults::ColourWinnerBoxes() {
  for (int g = 1; g <= board_.gameCount(); ++g) {
    const QColor& c = board_.Decided(g) ? kDecided : kUndecided;
    view_->SetColour({BracketPart::Winner, g}, c);
    view_->SetColour({BracketPart::WinnerSeed, g}, c);
  }
}

// The label, type and amount box follow the frame's visibility, so the frame is never shown empty.
void frmEnterResults::ShowTiebreakerEntry() {
  fraTiebreaker->setVisible(numericTiebreaker_);
  lblTiebreaker->setVisible(numericTiebreaker_);
  lblTiebreakerType->setVisible(numericTiebreaker_);
  txtTiebreakerAmt->setVisible(numericTiebreaker_);
}

// Captions and other parts give nullopt, and the drop handlers ignore such a source.
std::optional<BoardSource> frmEnterResults::SourceOf(BoxRef ref) const {
  switch (ref.part) {
    case BracketPart::TeamName:
    case BracketPart::TeamSeed:
      return BoardSource::Team(ref.index);
    case BracketPart::Winner:
    case BracketPart::WinnerSeed:
      return BoardSource::Winner(ref.index);
    default:
      return std::nullopt;
  }
}

// A refused drop only beeps. Any other outcome that is not accepted does nothing at all. An
// accepted one redraws the target game and each game listed in clearedGames, plays the outcome's
// sounds in order and marks the window changed.
void frmEnterResults::Apply(const DropOutcome& outcome) {
  if (outcome.kind == DropOutcome::Kind::Refused) {
    ctx_.prompts.Beep();
    return;
  }
  if (!outcome.accepted()) return;
  ShowWinner(outcome.game);
  for (int g : outcome.clearedGames) ShowWinner(g);
  for (const auto& sound : outcome.sounds) Sound(sound.c_str());
  ColourWinnerBoxes();
  ShowTiebreakerEntry();
  changed_ = true;
}

void frmEnterResults::txtWinner_DragDrop(int game, BoxRef source) {
  auto src = SourceOf(source);
  if (!src) return;
  Apply(board_.Place(game, *src));
}

// The caption index is turned into a round using the board's round count, and the board then picks
// the game in that round.
void frmEnterResults::lblRound_DragDrop(int index, BoxRef source) {
  auto src = SourceOf(source);
  if (!src) return;
  Apply(board_.PlaceInRound(RoundOfCaption(index, board_.roundCount()), *src));
}

void frmEnterResults::TeamColumn_DragDrop(BoxRef source) {
  auto src = SourceOf(source);
  // Only a winner box is taken back; a team box dropped on its own column does nothing.
  if (!src || src->kind != BoardSource::Kind::WinnerBox || !board_.Decided(src->number)) return;
  Apply(board_.TakeBack(*src));
}

// The drop handlers run inside RunGuarded, so an error during a drop is reported under this
// window's name.
void frmEnterResults::OnDropped(BoxRef target, BoxRef source) {
  RunGuarded(ctx_, this, false, "frmEnterResults", [&] {
    switch (target.part) {
      case BracketPart::Winner:
      case BracketPart::WinnerSeed:
        txtWinner_DragDrop(target.index, source);
        break;
      case BracketPart::RoundCaption:
        lblRound_DragDrop(target.index, source);
        break;
      case BracketPart::TeamName:
      case BracketPart::TeamSeed:
      case BracketPart::TeamCaption:
        TeamColumn_DragDrop(source);
        break;
      default:
        break;
    }
  });
}

// Any press re-arms sounds. Only the right button opens the pop-up menu that holds just OK and
// Cancel.
void frmEnterResults::OnMousePressed(BoxRef, Qt::MouseButton button) {
  ctx_.pool.SoundPlayed = 0;
  if (button == Qt::RightButton) ShowEditPopupMenu();
}

// Watches the tiebreaker frame and its widgets. A right press there is eaten after the pop-up is
// shown, so the widget under it does not handle the press as well.
bool frmEnterResults::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    OnMousePressed({}, static_cast<QMouseEvent*>(e)->button());
    if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) return true;
  } else if (e->type() == QEvent::KeyPress) {
    ctx_.pool.SoundPlayed = 0;
  } else if (e->type() == QEvent::FocusIn && watched == txtTiebreakerAmt) {
    // After the click that gave the focus has placed the caret.
    QTimer::singleShot(0, txtTiebreakerAmt, [box = txtTiebreakerAmt] { SelectAllText(box); });
  }
  return ChildWindow::eventFilter(watched, e);
}

// Results are copied for games 1 to gameCount, but never past kMaxGames, so the pool's array is
// not overrun. The wait cursor is set here and restored before Unload, so it does not outlive the
// window.
void frmEnterResults::cmdOK_Click() {
  if (!view_) return;  // the window refused to open
  PoolState& s = ctx_.pool;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<int16_t> results = board_.Results();
  for (int g = 1; g <= board_.gameCount() && g <= kMaxGames; ++g) s.Pool.Results[g] = results[g];
  // Team progress is reset and then every entry is rescored against the new results. This is done
  // before the tiebreaker is stored.
  ResetTeamAdvance(s);
  ScoreAllEntries(s);  // every list of entries shows the points as they now stand
  // The box's text is read through BoxNumber and stored as float, whether or not the tiebreaker
  // box is shown.
  s.Pool.TiebreakerActual = static_cast<float>(BoxNumber(txtTiebreakerAmt->text().toStdString()));
  if (changed_) s.PoolChanged = true;
  changed_ = false;
  s.DialogCancelled = false;
  Sound("pswitch");
  QApplication::restoreOverrideCursor();
  // QueryClose (closing_) unloads the window itself once it returns true. PrintPreview
  // (previewing_) keeps the window open behind the preview.
  if (!previewing_ && !closing_) Unload();
}

void frmEnterResults::cmdCancel_Click() {
  if (QueryClose()) Unload();
}

// Returns false when the user cancels. Answering Yes saves through cmdOK_Click, which clears
// changed_, so the sound is then "drcls3". Answering No with unsaved edits plays "whoosh".
bool frmEnterResults::QueryClose() {
  PoolState& s = ctx_.pool;
  s.SoundPlayed = 0;
  MsgAnswer answer = AskKeepChanges(ctx_.prompts, changed_);
  if (answer == MsgAnswer::Cancel) {
    s.DialogCancelled = true;
    Sound("start");
    return false;
  }
  if (answer == MsgAnswer::Yes) {
    closing_ = true;
    cmdOK_Click();
    closing_ = false;
  }
  Sound(changed_ ? "whoosh" : "drcls3");
  return true;
}

// A nonzero PrintEntry means a preview is already open for another print form. Unsaved results may
// be saved first. Answering No previews without saving, and -1 asks the print form for the
// results.
void frmEnterResults::PrintPreview() {
  if (!view_) return;
  PoolState& s = ctx_.pool;
  if (s.PrintEntry != 0) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kPreviewOpenText, MsgIcon::Exclamation);
    return;
  }
  if (changed_) {
    MsgAnswer answer =
        ctx_.prompts.Ask(kSaveBeforePreviewText, MsgButtons::YesNoCancel, MsgIcon::None);
    if (answer == MsgAnswer::Cancel) return;
    if (answer == MsgAnswer::Yes) {
      previewing_ = true;
      cmdOK_Click();
      previewing_ = false;
    }
  }
  OpenPrintForm(ctx_, -1);
}

}  // namespace qb
