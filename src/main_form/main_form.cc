/*
 * Builds the main window's controls, wires them to the reactions, and moves the indicators to and
 * from an IndicatorView. The constructor has a fixed order: CreateControls fills controls_ and
 * controls_in_order_ and registers each control's twip rectangle with layout_, then layout_.Apply
 * positions them. After that SetTabOrder chains the focusable controls by their "TabIndex"
 * property, SetMnemonics marks caption letters, and ConnectReactions binds the signals.
 * ShowIndicators writes every indicator widget and the dynamic properties "Tag" and
 * "stage_start_mark", which Indicators reads back. Key presses and closing are handled only while
 * the window takes input or is enabled.
 */
#include "main_form/main_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "engine/work_codes.h"
#include "main_form/clickable_label.h"
#include "main_form/program_icon.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {
namespace {

constexpr char kCaption[] = "Шифратор Зельмара v.1.4 ZUREV, 2012 г.";
// ShowIndicators and Indicators write and read these three property names, so a change here must
// suit both.
constexpr char kTabIndex[] = "TabIndex";
constexpr char kTag[] = "Tag";
constexpr char kStageStartMark[] = "stage_start_mark";

// Names the control, records its tab index and, for the captions drawn in
// bold, makes its font bold.
template <typename T>
T* Named(T* control, const char* name, int tab_index, bool bold = false) {
  // SetTabOrder sorts by the "TabIndex" property, not by creation order, so two controls with the
  // same index keep their definition order.
  control->setObjectName(name);
  control->setProperty(kTabIndex, tab_index);
  if (bold) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
  }
  return control;
}

QRadioButton* Option(QWidget* parent, const char* caption, bool selected) {
  auto* option = new QRadioButton(caption, parent);
  option->setChecked(selected);
  return option;
}

QCheckBox* Check(QWidget* parent, const char* caption, bool ticked) {
  auto* check = new QCheckBox(caption, parent);
  check->setChecked(ticked);
  return check;
}

// The 0..100 range matches the clamp in ShowIndicators, so a value in the view maps to the bar
// unchanged.
QProgressBar* Bar(QWidget* parent, bool visible) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setVisible(visible);
  return bar;
}

QLabel* Label(QWidget* parent, const char* caption) {
  auto* label = new QLabel(caption, parent);
  // Plain text keeps a caption from being taken as rich text, whatever characters it holds.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Marks the first `letter` of the control's caption as its mnemonic. A
// caption without that letter keeps its text as it is.
void AddMnemonic(QWidget* control, const char* letter) {
  // The "text" property exists on buttons, check boxes, options and labels alike, so one routine
  // serves them all. For example, "Выбрать" with "В" becomes "&Выбрать", and with "а" it becomes
  // "Выбр&ать". The search is case-sensitive and stops at the first match.
  QString caption = control->property("text").toString();
  const qsizetype at = caption.indexOf(QString::fromUtf8(letter));
  if (at < 0) return;
  caption.insert(at, QLatin1Char('&'));
  control->setProperty("text", caption);
}

bool IsEnter(const QKeyEvent& event) {
  // The keypad Enter key carries KeypadModifier, so that flag is removed before comparing; any
  // other modifier disqualifies the key.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         modifiers == Qt::NoModifier;
}

void SetTextColor(QWidget* widget, QPalette::ColorRole role) {
  QPalette palette = widget->palette();
  // QLabel draws its text in WindowText, so copying the chosen role's colour there recolours the
  // caption. The colour becomes the widget's own palette entry.
  palette.setColor(QPalette::WindowText, palette.color(role));
  widget->setPalette(palette);
}

}  // namespace

Main_form::Main_form(platform::Dialogs& dialogs, platform::Shell& shell, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), shell_(shell), layout_(this, QSize(10230, 4950)) {
  setObjectName("Main_form");
  setWindowTitle(kCaption);
  setWindowIcon(ProgramIcon());
  CreateControls();
  // Apply comes after CreateControls has placed every control; a control placed later would not be
  // positioned by this call.
  layout_.Apply();
  // This also gives the first control in the chain (File_source, index 0) the focus.
  SetTabOrder();
  SetMnemonics();
  ConnectReactions();
  setAcceptDrops(true);
  controls_.File_source->installEventFilter(this);
  controls_.File_dest->installEventFilter(this);
  cancel_form_ = std::make_unique<windows::Cancel_form>(this);
  // Ticks every 1000 ms from construction on, whether or not a job runs.
  controls_.Timer_Process->start();
}

Main_form::~Main_form() = default;

void Main_form::CreateControls() {
  MainFormControls& c = controls_;
  QWidget* w = this;
  // Adds a control to the window's collection and to the layout.
  auto add = [this](QWidget* control, platform::TwipsRect rect) {
    // controls_in_order_ is the save and restore order of the settings, so adding or moving an add
    // call changes that order.
    controls_in_order_.push_back(control);
    layout_.Place(control, rect);
  };

  c.Command_error = Named(new QPushButton("Сообщить об ошибке", w), "Command_error", 31, true);
  add(c.Command_error, {8040, 4440, 2055, 375});
  c.Check_code_file_delete =
      Named(Check(w, "Удалять результат при провале", true), "Check_code_file_delete", 11);
  add(c.Check_code_file_delete, {360, 4320, 3015, 255});
  c.Check_code_file =
      Named(Check(w, "Проверять целостность после шифрования", true), "Check_code_file", 10);
  add(c.Check_code_file, {120, 4080, 3735, 255});

  // The timer is not a widget, so it gets no rectangle; it is still listed at its place in the
  // order. SetTabOrder skips it.
  c.Timer_Process = new QTimer(this);
  c.Timer_Process->setObjectName("Timer_Process");
  c.Timer_Process->setInterval(1000);
  c.Timer_Process->setProperty(kTag, "0");
  controls_in_order_.push_back(c.Timer_Process);

  c.Method_combo = Named(Option(w, "Комбо (медленнее, очень надежно)", true), "Method_combo", 6);
  add(c.Method_combo, {120, 2640, 3015, 255});
  c.Check_method_name =
      Named(Check(w, "Включить в имя файла метод кодирования", false), "Check_method_name", 9);
  add(c.Check_method_name, {120, 3720, 3615, 255});
  c.Command_help = Named(new QPushButton("Справка", w), "Command_help", 16, true);
  add(c.Command_help, {6960, 4440, 975, 375});
  // The two bars share one rectangle. The swap bar starts hidden and the cipher bar shown, which
  // suits the combo option selected here; ArrangeIndicators changes this later.
  c.ProgressBar = Named(Bar(w, false), "ProgressBar", 25);
  add(c.ProgressBar, {6360, 3360, 3735, 375});
  c.Check_site = Named(Check(w, "Посещать сайт автора при выходе", true), "Check_site", 13);
  add(c.Check_site, {6360, 2160, 3735, 255});
  c.Check_rewrite =
      Named(Check(w, "Автоматически перезаписывать файлы", false), "Check_rewrite", 12);
  add(c.Check_rewrite, {6360, 1800, 3735, 255});
  c.Command_run = Named(new QPushButton("Запуск", w), "Command_run", 14, true);
  add(c.Command_run, {4200, 4440, 855, 375});
  c.Choose_file_dest = Named(new QPushButton("Выбрать", w), "Choose_file_dest", 3);
  add(c.Choose_file_dest, {9000, 1080, 1095, 375});
  c.Choose_file_source = Named(new QPushButton("Выбрать", w), "Choose_file_source", 1);
  add(c.Choose_file_source, {9000, 360, 1095, 375});
  c.Method_nopassword =
      Named(Option(w, "Без пароля (быстрее, ненадежно)", false), "Method_nopassword", 8);
  add(c.Method_nopassword, {120, 3120, 3735, 255});
  c.Method_password = Named(Option(w, "С паролем", false), "Method_password", 7);
  add(c.Method_password, {120, 2880, 1215, 255});
  c.File_dest = Named(new QLineEdit(w), "File_dest", 2);
  add(c.File_dest, {120, 1080, 8775, 375});
  c.File_source = Named(new QLineEdit(w), "File_source", 0);
  add(c.File_source, {120, 360, 8775, 375});
  c.ProgressBar_AES = Named(Bar(w, true), "ProgressBar_AES", 26);
  add(c.ProgressBar_AES, {6360, 3360, 3735, 375});

  // Picture1's three children take rectangles relative to Picture1, hence their zero left edge.
  // Their tab indexes still join the window's single chain, since a plain QWidget takes no focus.
  c.Picture1 = Named(new QWidget(w), "Picture1", 22);
  add(c.Picture1, {120, 1560, 1575, 735});
  QWidget* p = c.Picture1;
  c.Type_coding = Named(Option(p, "Кодирование", true), "Type_coding", 4);
  add(c.Type_coding, {0, 240, 1335, 255});
  c.Type_decoding = Named(Option(p, "Раскодирование", false), "Type_decoding", 5);
  add(c.Type_decoding, {0, 480, 1575, 255});
  c.Label_type = Named(Label(p, "Тип обработки"), "Label_type", 28, true);
  add(c.Label_type, {0, 0, 1335, 255});

  c.Label_main_options = Named(Label(w, "Общие настройки"), "Label_main_options", 21, true);
  add(c.Label_main_options, {6360, 1560, 1695, 255});
  c.Label_approximately = Named(Label(w, "~"), "Label_approximately", 35);
  // Label_approximately, Label_time and Label_check start hidden; from then on ShowIndicators
  // decides their visibility.
  c.Label_approximately->hide();
  add(c.Label_approximately, {8760, 3120, 135, 255});
  c.Label_time = Named(Label(w, "0:00:00"), "Label_time", 34);
  c.Label_time->hide();
  c.Label_time->setProperty(kTag, "0");
  c.Label_time->setProperty(kStageStartMark, 0);
  add(c.Label_time, {8880, 3120, 615, 255});
  c.Label_percents = Named(Label(w, "0"), "Label_percents", 33);
  add(c.Label_percents, {9600, 3120, 375, 255});
  c.Label_percent = Named(Label(w, "%"), "Label_percent", 32);
  add(c.Label_percent, {9960, 3120, 135, 255});
  c.Label_check = Named(Label(w, "Идет проверка результата"), "Label_check", 30, true);
  c.Label_check->hide();
  // Label_check draws in the highlight colour. Kept as its own colour, it survives
  // IndicatorPalette.
  SetTextColor(c.Label_check, QPalette::Highlight);
  add(c.Label_check, {7680, 3720, 2415, 255});
  c.Label_Indicators = Named(Label(w, "Индикаторы работы"), "Label_Indicators", 27, true);
  add(c.Label_Indicators, {6360, 3120, 1815, 255});
  c.Label_url_program =
      Named(new ClickableLabel("см. переменную URL_Program", w), "Label_url_program", 24);
  c.Label_url_program->setTextFormat(Qt::PlainText);
  SetTextColor(c.Label_url_program, QPalette::Link);
  add(c.Label_url_program, {6360, 2760, 3735, 255});
  c.Label_site = Named(Label(w, "Ссылка на страницу обновлений программы:"), "Label_site", 23);
  add(c.Label_site, {6360, 2520, 3735, 255});
  c.Label_options = Named(Label(w, "Опции кодирования"), "Label_options", 20, true);
  add(c.Label_options, {120, 3480, 1815, 255});
  c.Label_method = Named(Label(w, "Метод кодирования/декодирования"), "Label_method", 19, true);
  add(c.Label_method, {120, 2400, 3375, 255});
  c.Label_file_dest = Named(Label(w, "Путь сохранения результата"), "Label_file_dest", 18, true);
  add(c.Label_file_dest, {120, 840, 2655, 255});
  c.Label_file_source = Named(Label(w, "Исходный файл"), "Label_file_source", 17, true);
  add(c.Label_file_source, {120, 120, 1455, 255});

  // The button ids are the engine's codes, so checkedId of each group gives a kMethod or
  // kEncode/kDecode value directly. The type options live in Picture1, and this group also keeps
  // them exclusive.
  method_group_ = new QButtonGroup(this);
  method_group_->addButton(c.Method_nopassword, engine::kMethodSwap);
  method_group_->addButton(c.Method_password, engine::kMethodCipher);
  method_group_->addButton(c.Method_combo, engine::kMethodCombo);
  type_group_ = new QButtonGroup(this);
  type_group_->addButton(c.Type_coding, engine::kEncode);
  type_group_->addButton(c.Type_decoding, engine::kDecode);
}

void Main_form::SetTabOrder() {
  std::vector<QWidget*> chain;
  for (QObject* control : controls_in_order_) {
    auto* widget = qobject_cast<QWidget*>(control);
    // Labels default to NoFocus and drop out here; ClickableLabel asks for TabFocus, so the link
    // label joins at index 24.
    if (widget != nullptr && widget->focusPolicy() != Qt::NoFocus) chain.push_back(widget);
  }
  // stable_sort keeps the definition order for equal indexes, so ties stay predictable.
  std::stable_sort(chain.begin(), chain.end(), [](const QWidget* a, const QWidget* b) {
    return a->property(kTabIndex).toInt() < b->property(kTabIndex).toInt();
  });
  // With fewer than two focusable controls no pair is linked; with none, no control gets the
  // focus.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
  if (!chain.empty()) chain.front()->setFocus();
}

void Main_form::SetMnemonics() {
  MainFormControls& c = controls_;
  // Alt and the letter presses the button, toggles the box, selects the
  // option or, for a field's label, focuses the field, which is the label's
  // buddy. Each letter is used once in the window, written as it stands in
  // the caption.
  c.Label_file_source->setBuddy(c.File_source);
  c.Label_file_dest->setBuddy(c.File_dest);
  const std::pair<QWidget*, const char*> rows[] = {
      {c.Label_file_source, "И"}, {c.Label_file_dest, "П"}, {c.Choose_file_source, "В"},
      {c.Choose_file_dest, "а"},  {c.Type_coding, "К"},     {c.Type_decoding, "Р"},
      {c.Method_combo, "м"},      {c.Method_password, "л"}, {c.Method_nopassword, "Б"},
      {c.Check_method_name, "ф"}, {c.Check_code_file, "ц"}, {c.Check_code_file_delete, "У"},
      {c.Check_rewrite, "т"},     {c.Check_site, "е"},      {c.Command_run, "З"},
      {c.Command_help, "С"},      {c.Command_error, "о"},
  };
  // A letter missing from its caption leaves that control without a mnemonic, and no error is
  // raised.
  for (const auto& [control, letter] : rows) AddMnemonic(control, letter);
}

void Main_form::ConnectReactions() {
  const MainFormControls& c = controls_;
  connect(c.Command_run, &QPushButton::clicked, this, &Main_form::Command_run_Click);
  connect(c.Command_help, &QPushButton::clicked, this, &Main_form::Command_help_Click);
  connect(c.Command_error, &QPushButton::clicked, this, &Main_form::Command_error_Click);
  connect(c.Label_url_program, &ClickableLabel::clicked, this, &Main_form::Label_URL_Click);
  connect(c.Choose_file_source, &QPushButton::clicked, this, &Main_form::Choose_file_source_Click);
  connect(c.Choose_file_dest, &QPushButton::clicked, this, &Main_form::Choose_file_dest_Click);
  connect(c.Timer_Process, &QTimer::timeout, this, &Main_form::Timer_Process_Timer);

  // toggled fires only when the value really changes, by a click or by the
  // program, which is when these reactions run. An option's reaction acts
  // only on the option that became selected.
  connect(c.Check_code_file, &QCheckBox::toggled, this, &Main_form::Check_code_file_Click);
  connect(c.Method_nopassword, &QRadioButton::toggled, this, &Main_form::Method_nopassword_Click);
  connect(c.Method_password, &QRadioButton::toggled, this, &Main_form::Method_password_Click);
  connect(c.Method_combo, &QRadioButton::toggled, this, &Main_form::Method_combo_Click);
  connect(c.Type_coding, &QRadioButton::toggled, this, &Main_form::Type_coding_Click);
  connect(c.Type_decoding, &QRadioButton::toggled, this, &Main_form::Type_decoding_Click);
}

void Main_form::ShowIndicators(const IndicatorView& view) {
  const MainFormControls& c = controls_;
  // The value is clamped, so Indicators reads back 100 for a view holding 130; the round trip is
  // exact only within 0..100.
  c.ProgressBar->setValue(std::clamp(view.progress_bar, 0, 100));
  c.ProgressBar_AES->setValue(std::clamp(view.progress_bar_aes, 0, 100));
  c.Label_percents->setText(QString::fromStdString(view.percents));
  c.Label_time->setText(QString::fromStdString(view.time));
  c.Label_time->setVisible(view.time_visible);
  // Tags are stored as strings and read back with toString, so time_tag and elapsed keep their
  // text exactly.
  c.Label_time->setProperty(kTag, QString::fromStdString(view.time_tag));
  c.Label_time->setProperty(kStageStartMark, static_cast<int>(view.stage_start_mark));
  c.Label_approximately->setVisible(view.approximately_visible);
  c.Timer_Process->setProperty(kTag, QString::fromStdString(view.elapsed));
  c.Label_check->setVisible(view.check_visible);
}

IndicatorView Main_form::Indicators() const {
  const MainFormControls& c = controls_;
  IndicatorView view;
  view.progress_bar = c.ProgressBar->value();
  view.progress_bar_aes = c.ProgressBar_AES->value();
  view.percents = c.Label_percents->text().toStdString();
  view.time = c.Label_time->text().toStdString();
  // isHidden reads the widget's own flag, so the value is right even while the window itself is
  // hidden, as it is after construction.
  view.time_visible = !c.Label_time->isHidden();
  view.time_tag = c.Label_time->property(kTag).toString().toStdString();
  // The property is stored as an int and narrowed back to 16 bits, matching the field's type.
  view.stage_start_mark =
      static_cast<std::int16_t>(c.Label_time->property(kStageStartMark).toInt());
  view.approximately_visible = !c.Label_approximately->isHidden();
  view.elapsed = c.Timer_Process->property(kTag).toString().toStdString();
  view.check_visible = !c.Label_check->isHidden();
  return view;
}

void Main_form::keyPressEvent(QKeyEvent* event) {
  // While a job, chooser, help or modal box is open, F1 and Enter get only the default handling.
  if (!TakesInput()) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (event->matches(QKeySequence::HelpContents)) {
    event->accept();
    Command_help_Click();
    return;
  }
  if (IsEnter(*event)) {
    // Buttons outside a dialog leave Enter to their window: the focused
    // button is pressed, as in a dialog; from any other control Enter means
    // "Запуск".
    event->accept();
    // focusWidget is the window's focused child. A focused button of another kind, a check box or
    // an option is not a QPushButton and so falls through to Command_run.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    (button != nullptr ? button : controls_.Command_run)->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Main_form::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps a disabled window open, and the unload hook does not run.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  // The unload hook runs before the cancel window is hidden; an empty hook is skipped.
  if (hooks_.unload) hooks_.unload();
  cancel_form_->hide();
  event->accept();
}

}  // namespace zelmar::main_form
