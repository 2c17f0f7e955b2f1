/*
 * Maps each element kind to a new control parented to the given widget and hands back a raw
 * pointer. Only the button and edit box receive the event sink. Window and CommonDialog yield
 * nullptr because nothing of theirs is shown as a child control.
 */
#include "app/control_factory.h"

#include "app/controls/button.h"
#include "app/controls/edit_box.h"
#include "app/controls/group_box.h"
#include "app/controls/label.h"
#include "preview/picture_box.h"
#include "preview/transparent_label.h"

namespace cp {

Control* create_control(Kind kind, QWidget* parent, EventSink fire) {
  switch (kind) {
    case Kind::PictureBox: return new PictureBox(parent);
    case Kind::TransparentLabel: return new TransparentLabel(parent);
    case Kind::Label: return new Label(parent);
    case Kind::Button: return new Button(parent, std::move(fire));
    case Kind::EditBox: return new EditBox(parent, std::move(fire));
    case Kind::GroupBox: return new GroupBox(parent);
    case Kind::Window:
    case Kind::CommonDialog: return nullptr;
  }
  // Reached only for a Kind value outside the listed enumerators, which then gets the same nullptr
  // as a kind with nothing to show.
  return nullptr;
}

}  // namespace cp
