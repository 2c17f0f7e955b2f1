#include "core/host/window_host.h"

#include <algorithm>

#include "core/host/animation_encoder.h"
#include "core/host/composition.h"
#include "core/model/properties.h"
#include "core/model/property_route.h"
#include "core/pipeline/picture_loading.h"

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

bool clickable_default(const LiveElement& element) {
  return element.decl->kind == Kind::Button && element.control &&
         element.control->is_default_button() && element.control->visible() &&
         element.control->enabled();
}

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

// What the front end reports of one window and its controls, carried to the host with the
// window's number.
class WindowHost::Window : public WindowEvents, public ElementEvents {
 public:
  Window(WindowHost& host, WindowNumber number) : host_(host), number_(number) {}

  void close_requested() override { host_.request_close(number_); }
  void enter_pressed() override { host_.enter_pressed(number_); }
  void copy_pressed() override;
  void menu(Point at) override;
  void fire(ElementNumber element, int event) override { host_.fire(number_, element, event); }
  void pictures(ElementNumber element, std::vector<PictureSource> sources) override {
    host_.fire_pictures(number_, element, std::move(sources));
  }
  void menu(ElementNumber element, Point at) override { host_.show_menu(number_, element, at); }

 private:
  WindowHost& host_;
  WindowNumber number_;
};

// A loaded window. Its controls go before the window itself, and what the front end reports
// goes nowhere once they are all gone.
struct WindowHost::LiveWindow {
  const WindowDecl* decl = nullptr;
  WindowNumber owner = 0;
  bool building = false;  // its elements are being made: no event fires yet
  bool destroy_pending = false;
  bool modal = false;
  EventLoop* modal_loop = nullptr;
  std::unique_ptr<Window> events;
  PropertyStore values{Kind::Window, {}};  // the window's own kind properties
  std::unique_ptr<NativeWindow> native;
  std::unique_ptr<ElementSet> elements;
};

void WindowHost::Window::copy_pressed() {
  if (const LiveWindow* window = host_.live(number_)) {
    host_.fire(number_, window->decl->self().number, event::kCopyKey);
  }
}

void WindowHost::Window::menu(Point at) {
  if (const LiveWindow* window = host_.live(number_)) {
    host_.show_menu(number_, window->decl->self().number, at);
  }
}

// An export of an animation under way: a copy of the element's composition as it is now,
// stepped through its cycle on the user-interface thread a frame or two at a time, whenever the
// encoder's worker (a thread, or the front end's turns) has room.
struct WindowHost::AnimationJob {
  AnimationJob(WindowSystem& system, const WindowDecl& window, ElementNumber element,
               const Composition::ValueSource& values, std::function<void()> room)
      : composition(system, window, element),
        frames(filled(composition, values)),
        encoder(frames, 1, std::move(room), system.turns()) {}

  static Composition& filled(Composition& composition, const Composition::ValueSource& values) {
    composition.take_values(values);
    return composition;
  }

  Composition composition;
  AnimatedComposition frames;
  AnimationEncoder encoder;
  std::function<void(EncodedAnimation)> done;
};

WindowHost::WindowHost(WindowSystem& system, Platform& platform,
                       std::span<const WindowDecl> declarations)
    : system_(system),
      platform_(platform),
      declarations_(declarations),
      pipeline_(system),
      end_([this](int exit_code) { system_.quit(exit_code); }) {}

// Loads under way report to nobody: the front end drops what is still posted.
WindowHost::~WindowHost() {
  ended_ = true;  // tearing down fires nothing
  alive_.reset();
  // Owned windows go before their owners, as the desktop destroys them.
  while (!windows_.empty()) {
    auto owned = std::find_if(windows_.begin(), windows_.end(),
                              [&](const auto& entry) { return entry.second->owner != 0; });
    windows_.erase(owned == windows_.end() ? windows_.begin() : owned);
  }
  // Their picture boxes use the decode queue, which goes next.
  system_.delete_destroyed_windows();
}

void WindowHost::later(std::function<void()> task) {
  system_.post([alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (alive.lock()) task();
  });
}

int WindowHost::run(WindowNumber startup_window) {
  if (!load_window(startup_window)) {
    if (!ended_) fatal(kStartupWindowFailed);
    return exit_code_;
  }
  loop_started_ = true;
  if (ended_ || windows_.empty()) return exit_code_;
  const int loop_result = system_.run_main_loop();
  return ended_ ? exit_code_ : loop_result;
}

bool WindowHost::load_window(WindowNumber number, WindowNumber owner, bool modal) {
  const WindowDecl* decl = declaration(number);
  if (!decl || is_loaded(number)) return false;
  NativeWindow* owner_window = nullptr;
  if (owner != 0) {
    const LiveWindow* owning = live(owner);
    if (!owning) return false;
    if (!modal) owner_window = owning->native.get();  // a modal window is never owned
  }
  LiveWindow& window = *(windows_[number] = std::make_unique<LiveWindow>());
  window.decl = decl;
  window.owner = owner_window ? owner : 0;
  window.building = true;
  create_window(number, window, owner_window);
  window.building = false;

  fire(number, decl->self().number, event::kCreated);
  LiveWindow* created = live(number);
  if (!created || ended_) return true;
  if (modal) {
    std::vector<NativeWindow*> others;
    for (const auto& [other, loaded] : windows_) {
      if (other != number && loaded->owner == 0) others.push_back(loaded->native.get());
    }
    created->native->begin_modal(others);
    created->modal = true;
  }
  if (decl->self().visible) created->native->show();
  if (modal && decl->self().visible) run_modal_loop(*created);
  return true;
}

void WindowHost::create_window(WindowNumber number, LiveWindow& window, NativeWindow* owner) {
  const ElementDecl& self = window.decl->self();
  window.values = PropertyStore(self.kind, self.properties);
  Place outer = self.place;
  if (as_int(window.values.read(prop::window::kStartPosition)) == 1) {
    // Integer division truncates toward zero, also for a window larger than the screen.
    outer.left = (platform_.screen_width() - self.place.width) / 2;
    outer.top = (platform_.screen_height() - self.place.height) / 2;
  }
  window.events = std::make_unique<Window>(*this, number);
  window.native = system_.create_window(self, window_frame(window.values), owner, *window.events);
  show_all(*window.native, window.values);
  window.native->set_outer(outer);
  window.native->set_enabled(!self.disabled);
  window.elements = std::make_unique<ElementSet>(*window.decl, *window.native, system_,
                                                 *window.events, pipeline_);
}

void WindowHost::run_modal_loop(LiveWindow& window) {
  const std::unique_ptr<EventLoop> loop = system_.make_loop();
  window.modal_loop = loop.get();
  loop->run();
  // The window is gone by now (its destruction ended the loop), or the program has ended.
}

void WindowHost::move_window(WindowNumber number, std::optional<int> left, std::optional<int> top,
                             std::optional<int> width, std::optional<int> height) {
  LiveWindow* window = live(number);
  if (!window) return fatal(kNoSuchWindow);
  const Place current = window->native->outer();
  const Place moved{left.value_or(current.left), top.value_or(current.top),
                    width && *width != -1 ? *width : current.width,
                    height && *height != -1 ? *height : current.height};
  if (moved.left != current.left || moved.top != current.top || moved.width != current.width ||
      moved.height != current.height) {
    window->native->set_outer(moved);
  }
}

void WindowHost::destroy_window(WindowNumber number) {
  LiveWindow* window = live(number);
  if (!window) return fatal(kNoSuchWindow);
  if (window->destroy_pending) return;
  window->destroy_pending = true;
  // Carried out after the calling handler has returned, once only however often it is asked.
  later([this, number] {
    LiveWindow* pending = live(number);
    if (!pending || !pending->destroy_pending) return;
    pending->destroy_pending = false;
    carry_out_destroy(number);
  });
}

void WindowHost::request_close(WindowNumber number) {
  const LiveWindow* window = live(number);
  if (ended_ || !window) return;
  const auto may_close = fire_with_result(number, window->decl->self().number, event::kCanBeClosed);
  if (may_close && !*may_close) return;
  carry_out_destroy(number);
}

void WindowHost::end_modality(LiveWindow& window) {
  if (!window.modal) return;
  window.modal = false;
  window.native->end_modal();
}

// Owned windows go first, each firing its will-be-destroyed event, then the window itself.
void WindowHost::carry_out_destroy(WindowNumber number) {
  std::vector<WindowNumber> owned;
  for (const auto& [other, window] : windows_) {
    if (window->owner == number) owned.push_back(other);
  }
  for (WindowNumber other : owned) carry_out_destroy(other);
  if (ended_ || !live(number)) return;

  fire(number, live(number)->decl->self().number, event::kWillBeDestroyed);
  LiveWindow* window = live(number);
  if (ended_ || !window) return;
  end_modality(*window);
  EventLoop* modal_loop = window->modal_loop;
  const auto gone = windows_.extract(number);  // its controls, then the window, go here
  if (modal_loop) modal_loop->quit();
  if (loop_started_ && windows_.empty()) end_program(0);
}

// Enter clicks the focused default push button; else it moves the focus where the window says
// so; else it clicks the window's first default push button.
void WindowHost::enter_pressed(WindowNumber number) {
  LiveWindow* window = live(number);
  if (ended_ || !window) return;
  const LiveElement* focused = nullptr;
  window->elements->for_each([&](const LiveElement& element) {
    if (element.control && element.control->has_focus()) focused = &element;
  });
  if (focused && clickable_default(*focused)) {
    return fire(number, focused->decl->number, event::kClicked);
  }
  if (as_int(window->values.read(prop::window::kEnterMovesFocus)) != 0) {
    return window->native->focus_next();
  }
  const LiveElement* first = nullptr;
  window->elements->for_each([&](const LiveElement& element) {
    if (!first && clickable_default(element)) first = &element;
  });
  if (first) fire(number, first->decl->number, event::kClicked);
}

void WindowHost::fire(WindowNumber window, ElementNumber element, int event) {
  fire_with_result(window, element, event);
}

std::optional<bool> WindowHost::fire_with_result(WindowNumber number, ElementNumber element,
                                                 int event) {
  const LiveWindow* window = live(number);
  if (ended_ || !window || window->building) return std::nullopt;
  const ElementDecl* decl = find_element(*window->decl, element);
  const Handler handler = decl ? find_handler(*decl, event) : nullptr;
  return handler ? handler(*this, element) : std::nullopt;
}

void WindowHost::fire_pictures(WindowNumber number, ElementNumber id,
                               std::vector<PictureSource> sources) {
  const LiveWindow* window = live(number);
  if (ended_ || !window || window->building) return;
  const ElementDecl* decl = find_element(*window->decl, id);
  if (decl && decl->takes_pictures) decl->takes_pictures(*this, id, std::move(sources));
}

// Each entry asks whether it is enabled as the menu opens.
void WindowHost::show_menu(WindowNumber number, ElementNumber id, Point at) {
  LiveWindow* window = live(number);
  if (ended_ || !window) return;
  const ElementDecl* decl = find_element(*window->decl, id);
  if (!decl || decl->menu.empty()) return;
  std::vector<MenuEntry> entries;
  for (const MenuItem& item : decl->menu) {
    entries.push_back({item.text, !item.enabled || item.enabled(*this)});
  }
  const auto chosen = system_.choose(entries, at, *window->native);
  if (chosen && *chosen < decl->menu.size() && !ended_) decl->menu[*chosen].chosen(*this, id);
}

bool WindowHost::may_end_session() {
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

Value WindowHost::read_property(WindowNumber number, ElementNumber id, int property) {
  LiveWindow* window = live(number);
  if (!window) return fatal(kWindowNotLoaded), Value();
  const bool self = id == window->decl->self().number;
  LiveElement* element = self ? nullptr : live_element(number, id);
  if (!self && !element) return Value();
  if (!self) return window->elements->read(*element, property);
  return property < kFirstKindProperty ? read_common(*window, property)
                                       : window->values.read(property);
}

void WindowHost::write_property(WindowNumber number, ElementNumber id, int property, Value value) {
  LiveWindow* window = live(number);
  if (!window) return fatal(kWindowNotLoaded);
  const bool self = id == window->decl->self().number;
  LiveElement* element = self ? nullptr : live_element(number, id);
  if (!self && !element) return;
  if (property < kFirstKindProperty) return write_common(*window, element, property, value);
  if (!self) return window->elements->write(*element, property, std::move(value));
  if (window->values.write(property, std::move(value))) {
    show_property(*window->native, property, window->values);
  }
}

Value WindowHost::declared_property(WindowNumber number, ElementNumber id, int property) {
  const WindowDecl* decl = declaration(number);
  const ElementDecl* element = decl ? find_element(*decl, id) : nullptr;
  if (!element) return Value();
  return PropertyStore(element->kind, element->properties).read(property);
}

std::optional<decode::Picture> WindowHost::render(WindowNumber number, ElementNumber id) {
  NativeControl* shown = control(number, id);
  if (!shown) return std::nullopt;
  Rendering rendered = shown->render(1);
  if (!rendered) return std::nullopt;
  return std::move(*rendered);
}

// Loads share the picture boxes' one worker, so that only one full-size picture is made at a
// time, however fast the user chooses them; where the front end has them done elsewhere, they
// are done there one after the other.
void WindowHost::load_picture(WindowNumber window, ElementNumber box, PictureSource source,
                              std::function<void(LoadedPicture)> done) {
  busy(+1);
  ++loads_;
  const auto target = std::make_pair(window, box);
  const std::uint64_t load = newest_load_[target] = ++load_count_;
  auto loaded = [this, alive = std::weak_ptr<bool>(alive_), done = std::move(done), target,
                 load](LoadedPicture picture) {
    if (!alive.lock()) return;
    --loads_;
    busy(-1);
    const auto newest = newest_load_.find(target);
    if (newest == newest_load_.end() || newest->second != load) return;  // superseded
    newest_load_.erase(newest);
    if (!ended_) hand_over(platform_, done, std::move(picture));
  };
  if (Elsewhere* elsewhere = pipeline_.elsewhere(); elsewhere && elsewhere->loads(source)) {
    pipeline_.post_elsewhere<LoadedPicture>(
        [elsewhere, source = std::move(source)](auto deliver) mutable {
          elsewhere->load(
              source, [deliver](LoadedPicture picture) mutable { deliver(std::move(picture)); });
        },
        std::move(loaded));
    return;
  }
  pipeline_.post<LoadedPicture>(
      DecodeQueue::Priority::Normal,
      [&platform = platform_, &pipeline = pipeline_, source = std::move(source)] {
        return read_and_decode_picture(platform, source,
                                       [&pipeline](Step step) { pipeline.entering(step); });
      },
      std::move(loaded));
}

void WindowHost::render_animation(WindowNumber number, ElementNumber id,
                                  std::function<void(EncodedAnimation)> done) {
  LiveWindow* window = live(number);
  LiveElement* element = window ? window->elements->find(id) : nullptr;
  if (!element || !element->control) return done({.error = std::string(kNoSuchWindow)});
  // The worker reports from its own thread; the step runs on this one, while the host lives.
  // The copy shows what the window shows now, the text being typed included.
  const auto now = [&](ElementNumber each, int property) {
    LiveElement* shown = window->elements->find(each);
    return shown ? std::optional<Value>(window->elements->read(*shown, property)) : std::nullopt;
  };
  // The worker reports room from its own thread; the step runs on this one, while the host
  // lives and the job is under way.
  auto room = std::make_shared<std::function<void()>>([] {});
  auto job = std::make_unique<AnimationJob>(system_, *window->decl, id, now, [room] { (*room)(); });
  *room = [&system = system_, alive = std::weak_ptr<bool>(alive_), this, running = job.get()] {
    system.post([alive, this, running] {
      if (alive.lock()) step_animation(*running);
    });
  };
  AnimationJob* running = job.get();
  job->done = std::move(done);
  animations_.push_back(std::move(job));
  busy(+1);
  step_animation(*running);
}

// Renders frames while the encoder has room for them, and hands the file over once the
// encoder is done.
void WindowHost::step_animation(AnimationJob& job) {
  const auto found = std::find_if(animations_.begin(), animations_.end(),
                                  [&](const auto& each) { return each.get() == &job; });
  if (found == animations_.end()) return;  // done already: a late report of room
  while (job.encoder.has_room() && job.encoder.step(false)) {
  }
  if (!job.encoder.finished()) return;
  EncodedAnimation result = job.encoder.finish();
  auto done = std::move(job.done);
  animations_.erase(found);
  busy(-1);
  if (!ended_) done(std::move(result));
}

// The busy cursor stays up while any load runs.
void WindowHost::busy(int change) {
  const bool was_busy = busy_count_ > 0;
  busy_count_ += change;
  if ((busy_count_ > 0) != was_busy) system_.set_busy(busy_count_ > 0);
}

Value WindowHost::read_common(LiveWindow& window, int property) {
  return common_value(property, window.native->outer(), window.native->visible(),
                      window.native->enabled(), window.values);
}

void WindowHost::write_common(LiveWindow& window, LiveElement* element, int property,
                              const Value& value) {
  if (property < 0) return;  // no such property
  NativeControl* control = element ? element->control.get() : nullptr;
  const int number = as_int(value);
  if (property <= common::kHeight && !element) {
    std::optional<int> place[4];
    place[property] = number;
    return move_window(window.decl->window, place[0], place[1], place[2], place[3]);
  }
  if (property <= common::kHeight && control) {
    Place place = control->place();
    if (property == common::kLeft) place.left = number;
    if (property == common::kTop) place.top = number;
    if (property == common::kWidth) place.width = number;
    if (property == common::kHeight) place.height = number;
    return control->set_place(place);
  }
  if (property == common::kVisible && control) return control->set_visible(number != 0);
  if (property == common::kDisabled && control) return control->set_enabled(number == 0);
  if (property == common::kDisabled && !element) return window.native->set_enabled(number == 0);
  // Tag and mouse cursor are kept as given.
  (element ? element->store : window.values).write(property, value);
}

void WindowHost::end_program(int exit_code) {
  if (ended_) return;
  ended_ = true;
  exit_code_ = exit_code;
  for (auto& [number, window] : windows_) {
    if (window->modal_loop) window->modal_loop->quit();
  }
  end_(exit_code);
}

void WindowHost::fatal(std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n错误信息：";
  text += message;
  text += "\r\n";
  platform_.message_box("错误", text, MessageIcon::Error);
  end_program(-1);
}

const WindowDecl* WindowHost::declaration(WindowNumber number) const {
  const auto found = std::find_if(declarations_.begin(), declarations_.end(),
                                  [&](const WindowDecl& decl) { return decl.window == number; });
  return found == declarations_.end() ? nullptr : &*found;
}

WindowHost::LiveWindow* WindowHost::live(WindowNumber number) {
  const auto found = windows_.find(number);
  return found == windows_.end() ? nullptr : found->second.get();
}

LiveElement* WindowHost::live_element(WindowNumber number, ElementNumber id) {
  LiveWindow* window = live(number);
  if (!window) {
    fatal(kWindowNotLoaded);
    return nullptr;
  }
  LiveElement* element = window->elements->find(id);
  if (!element) fatal(kNoSuchWindow);
  return element;
}

NativeWindow* WindowHost::window(WindowNumber number, ElementNumber element) {
  LiveWindow* window = live(number);
  return window && window->decl->self().number == element ? window->native.get() : nullptr;
}

NativeControl* WindowHost::control(WindowNumber number, ElementNumber id) {
  LiveWindow* window = live(number);
  LiveElement* element = window ? window->elements->find(id) : nullptr;
  return element ? element->control.get() : nullptr;
}

}  // namespace cp
