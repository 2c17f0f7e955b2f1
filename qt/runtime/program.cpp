#include "qt/runtime/program.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

#include "core/model/properties.h"
#include "core/pipeline/picture_loading.h"
#include "qt/runtime/declared_window.h"
#include "qt/runtime/render.h"

namespace cp {
namespace {

constexpr std::string_view kNoSuchWindow = "指定窗口或窗口组件不存在或尚未载入";
constexpr std::string_view kWindowNotLoaded = "未载入欲访问窗口组件所在的窗口";
constexpr std::string_view kStartupWindowFailed = "载入启动窗口失败";

const ElementDecl* find_element(const WindowDecl& window, ElementNumber number) {
  const auto found =
      std::find_if(window.elements.begin(), window.elements.end(),
                   [&](const ElementDecl& element) { return element.number == number; });
  return found == window.elements.end() ? nullptr : &*found;
}

Handler find_handler(const ElementDecl& element, int event) {
  for (const auto& [number, handler] : element.events) {
    if (number == event) return handler;
  }
  return nullptr;
}

bool is_default_button(QWidget* widget) {
  const auto* button = qobject_cast<QPushButton*>(widget);
  return button && button->isDefault() && button->isVisible() && button->isEnabled();
}

}  // namespace

Program::Program(Platform& platform, std::span<const WindowDecl> declarations)
    : platform_(platform),
      declarations_(declarations),
      end_([](int exit_code) { QCoreApplication::exit(exit_code); }) {}

// Loads under way report to nobody: their reports go with the user-interface thread's
// receiver. Every window goes before the decode queue that its picture boxes use.
Program::~Program() {
  ended_ = true;  // tearing down fires nothing
  for (auto& [number, window] : windows_) {
    if (window.owner == 0) delete window.window;  // owned windows go with their owner
  }
  for (const QPointer<QWidget>& window : destroyed_) delete window.data();
}

int Program::run(WindowNumber startup_window) {
  if (!load_window(startup_window)) {
    if (!ended_) fatal(kStartupWindowFailed);
    return exit_code_;
  }
  loop_started_ = true;
  if (ended_ || windows_.empty()) return exit_code_;
  const int loop_result = QApplication::exec();
  return ended_ ? exit_code_ : loop_result;
}

bool Program::load_window(WindowNumber number, WindowNumber owner, bool modal) {
  const WindowDecl* decl = declaration(number);
  if (!decl || is_loaded(number)) return false;
  QWidget* owner_widget = nullptr;
  if (owner != 0) {
    const LiveWindow* owner_window = live(owner);
    if (!owner_window) return false;
    if (!modal) owner_widget = owner_window->window;  // a modal window is never owned
  }
  LiveWindow& window = windows_[number];
  window.decl = decl;
  window.owner = owner_widget ? owner : 0;
  window.building = true;
  create_window(window, owner_widget);
  window.building = false;

  fire(number, decl->self().number, event::kCreated);
  LiveWindow* created = live(number);
  if (!created || ended_) return true;
  if (modal) created->window->setWindowModality(Qt::ApplicationModal);
  if (decl->self().visible) {
    created->window->show();
    created->window->activateWindow();
  }
  if (modal && decl->self().visible) run_modal_loop(*created);
  return true;
}

void Program::create_window(LiveWindow& window, QWidget* owner_widget) {
  const ElementDecl& self = window.decl->self();
  const PropertyStore declared(self.kind, self.properties);
  auto* widget = new DeclaredWindow(owner_widget, declared.values());
  window.window = widget;
  const WindowNumber number = window.decl->window;
  window.elements = std::make_unique<ElementTree>(*window.decl, widget, wiring(number), pipeline_);
  const LiveElement& element = window.elements->add_window(std::make_unique<WindowControl>(widget));

  QRect outer(self.place.left, self.place.top, self.place.width, self.place.height);
  if (as_int(element.store.read(prop::window::kStartPosition)) == 1) {
    // Integer division truncates toward zero, also for a window larger than the screen.
    outer.moveTo((platform_.screen_width() - self.place.width) / 2,
                 (platform_.screen_height() - self.place.height) / 2);
  }
  widget->set_outer_geometry(outer);
  widget->setEnabled(!self.disabled);
  widget->on_close_request = [this, number] { request_close(number); };
  widget->on_enter = [this, number] { enter_pressed(number); };
  add_window_extras(number, *widget, self);
}

ElementTree::Wiring Program::wiring(WindowNumber number) {
  return {[this, number](ElementNumber id, int event) { fire(number, id, event); },
          [this, number](ElementNumber id, std::vector<PictureSource> sources) {
            fire_pictures(number, id, std::move(sources));
          },
          [this, number](ElementNumber id, QPoint at) { show_menu(number, id, at); }};
}

// The window's context menu (where no control has one of its own) and its copy key.
void Program::add_window_extras(WindowNumber number, DeclaredWindow& widget,
                                const ElementDecl& self) {
  if (!self.menu.empty()) {
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&widget, &QWidget::customContextMenuRequested, &widget,
                     [this, number, &widget, id = self.number](const QPoint& at) {
                       show_menu(number, id, widget.mapToGlobal(at));
                     });
  }
  if (find_handler(self, event::kCopyKey)) {
    widget.on_copy = [this, number, id = self.number] { fire(number, id, event::kCopyKey); };
  }
}

void Program::fire_pictures(WindowNumber number, ElementNumber id,
                            std::vector<PictureSource> sources) {
  const LiveWindow* window = live(number);
  if (ended_ || !window || window->building) return;
  const ElementDecl* decl = find_element(*window->decl, id);
  if (decl && decl->takes_pictures) decl->takes_pictures(*this, id, std::move(sources));
}

void Program::show_menu(WindowNumber number, ElementNumber id, QPoint at) {
  const LiveWindow* window = live(number);
  if (ended_ || !window) return;
  const ElementDecl* decl = find_element(*window->decl, id);
  if (!decl || decl->menu.empty()) return;
  QMenu menu(window->window);
  for (const MenuItem& item : decl->menu) {
    QAction* action = menu.addAction(
        QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size())));
    action->setEnabled(!item.enabled || item.enabled(*this));
    QObject::connect(action, &QAction::triggered, action, [this, handler = item.chosen, id] {
      if (!ended_) handler(*this, id);
    });
  }
  menu.exec(at);
}

void Program::run_modal_loop(LiveWindow& window) {
  QEventLoop loop;
  window.modal_loop = &loop;
  loop.exec();
  // The window is gone by now (its destruction ended the loop), or the program has ended.
}

void Program::move_window(WindowNumber number, std::optional<int> left, std::optional<int> top,
                          std::optional<int> width, std::optional<int> height) {
  LiveWindow* window = live(number);
  if (!window) return fatal(kNoSuchWindow);
  const QRect current = window->window->outer_geometry();
  const QRect moved(left.value_or(current.left()), top.value_or(current.top()),
                    width && *width != -1 ? *width : current.width(),
                    height && *height != -1 ? *height : current.height());
  if (moved != current) window->window->set_outer_geometry(moved);
}

void Program::destroy_window(WindowNumber number) {
  LiveWindow* window = live(number);
  if (!window) return fatal(kNoSuchWindow);
  if (window->destroy_pending) return;
  window->destroy_pending = true;
  // Carried out after the calling handler has returned, once only however often it is asked.
  QMetaObject::invokeMethod(
      window->window,
      [this, number] {
        LiveWindow* pending = live(number);
        if (!pending || !pending->destroy_pending) return;
        pending->destroy_pending = false;
        carry_out_destroy(number);
      },
      Qt::QueuedConnection);
}

void Program::request_close(WindowNumber number) {
  const LiveWindow* window = live(number);
  if (ended_ || !window) return;
  const auto may_close = fire_with_result(number, window->decl->self().number, event::kCanBeClosed);
  if (may_close && !*may_close) return;
  carry_out_destroy(number);
}

// Owned windows go first, each firing its will-be-destroyed event, then the window itself.
void Program::carry_out_destroy(WindowNumber number) {
  std::vector<WindowNumber> owned;
  for (const auto& [other, window] : windows_) {
    if (window.owner == number) owned.push_back(other);
  }
  for (WindowNumber other : owned) carry_out_destroy(other);
  if (ended_ || !live(number)) return;

  fire(number, live(number)->decl->self().number, event::kWillBeDestroyed);
  LiveWindow* window = live(number);
  if (ended_ || !window) return;
  QEventLoop* modal_loop = window->modal_loop;
  DeclaredWindow* widget = window->window;
  windows_.erase(number);
  widget->hide();
  widget->deleteLater();  // not now: the calling handler may run in one of its widgets
  destroyed_.emplace_back(widget);
  if (modal_loop) modal_loop->quit();
  if (loop_started_ && windows_.empty()) end_program(0);
}

void Program::enter_pressed(WindowNumber number) {
  LiveWindow* window = live(number);
  if (!window) return;
  QWidget* focus = QApplication::focusWidget();
  if (is_default_button(focus)) return static_cast<QPushButton*>(focus)->click();
  const LiveElement* self = window->elements->find(window->decl->self().number);
  if (as_int(self->store.read(prop::window::kEnterMovesFocus)) != 0) {
    window->window->focus_next();
    return;
  }
  for (const ElementDecl& decl : window->decl->elements) {
    const LiveElement* element = window->elements->find(decl.number);
    QWidget* widget = element && element->control ? element->control->widget() : nullptr;
    if (decl.kind == Kind::Button && is_default_button(widget)) {
      return static_cast<QPushButton*>(widget)->click();
    }
  }
}

void Program::fire(WindowNumber window, ElementNumber element, int event) {
  fire_with_result(window, element, event);
}

std::optional<bool> Program::fire_with_result(WindowNumber number, ElementNumber element,
                                              int event) {
  const LiveWindow* window = live(number);
  if (ended_ || !window || window->building) return std::nullopt;
  const ElementDecl* decl = find_element(*window->decl, element);
  const Handler handler = decl ? find_handler(*decl, event) : nullptr;
  return handler ? handler(*this, element) : std::nullopt;
}

bool Program::may_end_session() {
  std::vector<WindowNumber> loaded;
  for (const auto& [number, window] : windows_) loaded.push_back(number);
  for (WindowNumber number : loaded) {
    const LiveWindow* window = live(number);
    if (!window) continue;
    const auto answer = fire_with_result(number, window->decl->self().number, event::kCanBeClosed);
    if (answer && !*answer) return false;
  }
  return true;
}

Value Program::read_property(WindowNumber number, ElementNumber id, int property) {
  LiveElement* element = live_element(number, id);
  if (!element) return Value();
  LiveWindow& window = *live(number);
  if (property < kFirstKindProperty) return read_common(window, *element, property);
  return window.elements->read(*element, property);
}

void Program::write_property(WindowNumber number, ElementNumber id, int property, Value value) {
  LiveElement* element = live_element(number, id);
  if (!element) return;
  LiveWindow& window = *live(number);
  if (property < kFirstKindProperty) return write_common(window, *element, property, value);
  window.elements->write(*element, property, std::move(value));
}

QWidget* Program::widget(WindowNumber number, ElementNumber id) {
  LiveElement* element = live_element(number, id);
  return element && element->control ? element->control->widget() : nullptr;
}

Value Program::declared_property(WindowNumber number, ElementNumber id, int property) {
  const WindowDecl* decl = declaration(number);
  const ElementDecl* element = decl ? find_element(*decl, id) : nullptr;
  if (!element) return Value();
  return PropertyStore(element->kind, element->properties).read(property);
}

std::optional<decode::Picture> Program::render(WindowNumber number, ElementNumber id) {
  QWidget* shown = widget(number, id);
  if (!shown) return std::nullopt;
  return render_widget(*shown, 1);
}

namespace {

// Nothing that the continuation throws may leave the event loop: it would end the program.
void hand_over(Platform& platform, const std::function<void(LoadedPicture)>& done,
               LoadedPicture loaded) {
  try {
    done(std::move(loaded));
  } catch (const std::exception&) {
    platform.message_box("错误", decode::message(decode::Error::OutOfMemory), MessageIcon::Error);
  }
}

}  // namespace

// Loads share the picture boxes' one worker, so that only one full-size picture is made at a
// time, however fast the user chooses them.
void Program::load_picture(PictureSource source, std::function<void(LoadedPicture)> done) {
  busy(+1);
  ++loads_;
  pipeline_.post<LoadedPicture>(
      DecodeQueue::Priority::Normal,
      [&platform = platform_, &pipeline = pipeline_, source = std::move(source)] {
        return read_and_decode_picture(platform, source, pipeline);
      },
      [this, done = std::move(done)](LoadedPicture loaded) {
        --loads_;
        busy(-1);
        if (!ended_) hand_over(platform_, done, std::move(loaded));
      });
}

// The busy cursor stays up while any decoding runs.
void Program::busy(int change) {
  if (busy_count_ == 0 && change > 0) QApplication::setOverrideCursor(Qt::BusyCursor);
  busy_count_ += change;
  if (busy_count_ == 0) QApplication::restoreOverrideCursor();
}

Value Program::read_common(const LiveWindow& window, const LiveElement& element, int property) {
  const bool is_window = element.decl == &window.decl->self();
  QWidget* widget = element.control ? element.control->widget() : nullptr;
  const QRect place = is_window ? window.window->outer_geometry()
                      : widget  ? widget->geometry()
                                : QRect(element.decl->place.left, element.decl->place.top,
                                        element.decl->place.width, element.decl->place.height);
  switch (property) {
    case common::kLeft:
      return place.left();
    case common::kTop:
      return place.top();
    case common::kWidth:
      return place.width();
    case common::kHeight:
      return place.height();
    case common::kVisible:
      return widget ? static_cast<int>(widget->isVisible()) : 0;
    case common::kDisabled:
      return widget ? static_cast<int>(!widget->isEnabled()) : 0;
    default:
      return element.store.read(property);
  }
}

void Program::write_common(LiveWindow& window, LiveElement& element, int property,
                           const Value& value) {
  const bool is_window = element.decl == &window.decl->self();
  QWidget* widget = element.control ? element.control->widget() : nullptr;
  const int number = as_int(value);
  if (property < 0) return;  // no such property
  if (property <= common::kHeight && is_window) {
    std::optional<int> place[4];
    place[property] = number;
    return move_window(window.decl->window, place[0], place[1], place[2], place[3]);
  }
  if (property <= common::kHeight && widget) {
    QRect geometry = widget->geometry();
    if (property == common::kLeft) geometry.moveLeft(number);
    if (property == common::kTop) geometry.moveTop(number);
    if (property == common::kWidth) geometry.setWidth(number);
    if (property == common::kHeight) geometry.setHeight(number);
    return widget->setGeometry(geometry);
  }
  if (property == common::kVisible && widget) return widget->setVisible(number != 0);
  if (property == common::kDisabled && widget) return widget->setEnabled(number == 0);
  element.store.write(property, value);  // tag and mouse cursor are kept as given
}

void Program::end_program(int exit_code) {
  if (ended_) return;
  ended_ = true;
  exit_code_ = exit_code;
  for (auto& [number, window] : windows_) {
    if (window.modal_loop) window.modal_loop->quit();
  }
  end_(exit_code);
}

void Program::fatal(std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n错误信息：";
  text += message;
  text += "\r\n";
  platform_.message_box("错误", text, MessageIcon::Error);
  end_program(-1);
}

const WindowDecl* Program::declaration(WindowNumber number) const {
  const auto found = std::find_if(declarations_.begin(), declarations_.end(),
                                  [&](const WindowDecl& decl) { return decl.window == number; });
  return found == declarations_.end() ? nullptr : &*found;
}

Program::LiveWindow* Program::live(WindowNumber number) {
  const auto found = windows_.find(number);
  return found == windows_.end() ? nullptr : &found->second;
}

LiveElement* Program::live_element(WindowNumber number, ElementNumber id) {
  LiveWindow* window = live(number);
  if (!window) {
    fatal(kWindowNotLoaded);
    return nullptr;
  }
  LiveElement* element = window->elements->find(id);
  if (!element) fatal(kNoSuchWindow);
  return element;
}

}  // namespace cp
