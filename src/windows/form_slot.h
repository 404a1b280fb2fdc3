// Loading and unloading a secondary window.
//
// A secondary window exists only while it is loaded: Load() creates it
// (its constructor is its load reaction) unless it is loaded already, and the
// window unloads itself when it is closed or confirmed, after which the next
// Load() creates a fresh one. The slot owns the window throughout.
//
// Form is a SecondaryWindow (or any QObject with its `Unload()` and
// `unloaded()` signal).
#pragma once

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zelmar::windows {

template <class Form>
class FormSlot {
 public:
  using Factory = std::function<std::unique_ptr<Form>()>;

  explicit FormSlot(Factory factory) : factory_(std::move(factory)) {}
  FormSlot(const FormSlot&) = delete;
  FormSlot& operator=(const FormSlot&) = delete;

  // Deletes the loaded window and any unloaded one not yet deleted, without
  // running unload reactions.
  ~FormSlot() {
    delete form_;
    for (const QPointer<Form>& form : unloaded_) delete form.data();
  }

  // The loaded window; creates it first when none is loaded.
  Form& Load() {
    if (form_ == nullptr) {
      form_ = factory_().release();
      Form* form = form_;
      QObject::connect(form, &Form::unloaded, form, [this, form] { Forget(form); });
    }
    return *form_;
  }

  // Unloads the window (its unload reaction runs). Nothing when not loaded.
  void Unload() {
    if (form_ != nullptr) form_->Unload();
  }

  bool IsLoaded() const { return form_ != nullptr; }

  // The loaded window, or nullptr.
  Form* form() const { return form_; }

 private:
  // An unloaded window may still be inside one of its own event handlers, so
  // it is deleted from the event loop, or by the destructor at the latest.
  void Forget(Form* form) {
    if (form != form_) return;
    form_ = nullptr;
    std::erase_if(unloaded_, [](const QPointer<Form>& p) { return p.isNull(); });
    unloaded_.emplace_back(form);
    form->deleteLater();
  }

  Factory factory_;
  Form* form_ = nullptr;
  std::vector<QPointer<Form>> unloaded_;
};

}  // namespace zelmar::windows
