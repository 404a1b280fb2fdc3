/*
 * Builds the modal input box from InputOptions, adding the hint, confirmation and masking parts
 * only when asked for. The pointers of parts that are left out stay null, so accept and SetMasked
 * check confirm_ before using it. Typing runs ShowHint, which sets the hint text and then queues
 * FitHeight so the height is measured once the layout has the new text. accept is the single gate
 * that turns OK into a closed box, and it does so only when the confirmation matches.
 */
#include "platform/qt/input_box_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/window_placer.h"

namespace zelmar::platform {

namespace {

// The lines the strength hint usually takes at the box's width.
constexpr int kHintLines = 3;

}  // namespace

const char InputBoxDialog::kMismatchText[] = "Пароли не совпадают. Введите пароль ещё раз.";

InputBoxDialog::InputBoxDialog(const std::string& prompt, const std::string& title,
                               const InputOptions& options, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromStdString(title.empty() ? std::string(kAppTitle) : title));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* prompt_label = new QLabel(QString::fromStdString(prompt), this);
  prompt_label->setObjectName("Label_prompt");
  prompt_label->setTextFormat(Qt::PlainText);
  prompt_label->setWordWrap(true);
  // About 50 average characters wide, so a long prompt wraps onto more lines instead of stretching
  // the box.
  prompt_label->setMinimumWidth(prompt_label->fontMetrics().averageCharWidth() * 50);
  layout->addWidget(prompt_label);

  text_ = new QLineEdit(this);
  text_->setObjectName("Text_input");
  // The label's mnemonic moves focus to this field.
  prompt_label->setBuddy(text_);
  layout->addWidget(text_);

  if (options.hint) {
    hint_of_ = options.hint;
    hint_ = new QLabel(this);
    hint_->setObjectName("Label_hint");
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    // Room for the usual line from the start, so the box does not jump at
    // the first key.
    hint_->setMinimumHeight(hint_->fontMetrics().lineSpacing() * kHintLines);
    layout->addWidget(hint_);
    connect(text_, &QLineEdit::textChanged, this, &InputBoxDialog::ShowHint);
    // Shows the hint for the empty field before any key is pressed, so hint_of_ first gets "".
    ShowHint();
  }

  if (options.confirm) {
    auto* again = new QLabel("Повторите ввод:", this);
    layout->addWidget(again);
    confirm_ = new QLineEdit(this);
    confirm_->setObjectName("Text_confirm");
    again->setBuddy(confirm_);
    layout->addWidget(confirm_);

    // Stays hidden until accept refuses a mismatch. Nothing hides it again, so it remains visible
    // while the user retries.
    mismatch_ = new QLabel(kMismatchText, this);
    mismatch_->setObjectName("Label_mismatch");
    mismatch_->setWordWrap(true);
    QFont bold = mismatch_->font();
    bold.setBold(true);
    mismatch_->setFont(bold);
    mismatch_->hide();
    layout->addWidget(mismatch_);
  }

  if (options.masked) {
    auto* show = new QCheckBox("Показать вводимый текст", this);
    show->setObjectName("Check_show");
    // The check box means "show", so checked unmasks and SetMasked gets the inverse.
    connect(show, &QCheckBox::toggled, this, [this](bool checked) { SetMasked(!checked); });
    layout->addWidget(show);
    // Runs after the confirmation block so that confirm_ already exists and both fields start
    // masked.
    SetMasked(true);
  }

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("Command_OK");
  // The default button, so Enter in either field goes through accept and its confirmation check.
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton("Отмена", QDialogButtonBox::RejectRole);
  cancel->setObjectName("Command_Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &InputBoxDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &InputBoxDialog::reject);
  layout->addWidget(buttons);

  text_->setFocus();
  WindowPlacer::Watch(this);
}

std::string InputBoxDialog::Text() const { return text_->text().toStdString(); }

void InputBoxDialog::accept() {
  // Without confirmation confirm_ is null and any text, including empty, is accepted. With "abc"
  // and "abd", both fields are cleared and the box stays open.
  if (confirm_ != nullptr && confirm_->text() != text_->text()) {
    text_->clear();
    confirm_->clear();
    mismatch_->show();
    text_->setFocus();
    return;
  }
  QDialog::accept();
}

void InputBoxDialog::ShowHint() {
  hint_->setText(QString::fromStdString(hint_of_(text_->text().toStdString())));
  // After the layout has taken the new text in.
  QMetaObject::invokeMethod(this, &InputBoxDialog::FitHeight, Qt::QueuedConnection);
}

void InputBoxDialog::FitHeight() {
  // A queued call that arrives while the box is hidden does nothing.
  if (!isVisible()) return;
  layout()->activate();
  const int needed = layout()->totalHeightForWidth(width());
  // Only grows and never shrinks. For example, a needed height of 180 against 150 resizes to 180,
  // while 120 leaves 150.
  if (needed > height()) resize(width(), needed);
}

void InputBoxDialog::SetMasked(bool masked) {
  const QLineEdit::EchoMode mode = masked ? QLineEdit::Password : QLineEdit::Normal;
  text_->setEchoMode(mode);
  // confirm_ is null when the box has no confirmation.
  if (confirm_ != nullptr) confirm_->setEchoMode(mode);
}

}  // namespace zelmar::platform
