// Touch screens: a long press opens a context menu, as a right click does, for the browsers that
// send no contextmenu event for one (iOS Safari, Chromium's phone emulation); and where a finger
// can touch each control, which page.css draws only where the pointer is coarse.

var LibraryPageTouch = {
  $CPW_Touch: {
    holdMs: 500,  // how long a touch is held still before it is a long press
    slop: 8,      // how far, in CSS px, a finger may drift while it is held

    // Calls open(x, y) when a touch on the node is held still; the touch then does nothing
    // else: no click when the finger lifts, and no second menu from a contextmenu that the
    // browser sends for the same press. Returns whether a contextmenu event belongs to a long
    // press that has already been answered (and is to be dropped).
    onLongPress: function(node, open) {
      var press = null;
      function cancel() {
        if (press) clearTimeout(press.timer);
        press = null;
      }
      function fire() {
        press.opened = true;
        open(press.x, press.y);
      }
      node.addEventListener('touchstart', function(event) {
        // An element within has a menu of its own; a text field keeps the browser's own.
        if (event.cpwPressed || event.target.tagName === 'INPUT') return;
        event.cpwPressed = true;
        cancel();
        if (event.touches.length !== 1) return;
        var touch = event.touches[0];
        press = {x: touch.clientX, y: touch.clientY, opened: false, timer: 0};
        press.timer = setTimeout(fire, CPW_Touch.holdMs);
      }, {passive: true});
      node.addEventListener('touchmove', function(event) {
        if (!press || press.opened) return;
        var touch = event.touches[0];
        if (Math.abs(touch.clientX - press.x) > CPW_Touch.slop ||
            Math.abs(touch.clientY - press.y) > CPW_Touch.slop) {
          cancel();
        }
      }, {passive: true});
      function lift(event) {
        if (press && press.opened && event.cancelable) event.preventDefault();
        var answered = press && press.opened;
        cancel();
        if (answered) node.cpwAnswered = true;
        setTimeout(function() { node.cpwAnswered = false; }, 0);
      }
      node.addEventListener('touchend', lift);
      node.addEventListener('touchcancel', lift);
      return function claimed() {
        if (node.cpwAnswered || (press && press.opened)) return true;
        // The browser's own long press came first: it is this press's menu.
        if (press) {
          clearTimeout(press.timer);
          press.opened = true;
        }
        return false;
      };
    },
  },

  // The size a finger touches, for the page's style sheet.
  cpw_finger_size: function(pixels) {
    document.documentElement.style.setProperty('--cpw-finger', pixels + 'px');
  },
  // How far the element's touch target reaches past its box on each side, in its own units.
  cpw_element_reach: function(id, left, top, right, bottom) {
    var node = CPW.nodes[id];
    var box = node.cpwBox || node;
    box.classList.add('cpw-reach');
    // The target is placed from the box's padding edge: past its border too.
    var border = getComputedStyle(box);
    box.style.setProperty('--reach-left', left + parseFloat(border.borderLeftWidth) + 'px');
    box.style.setProperty('--reach-top', top + parseFloat(border.borderTopWidth) + 'px');
    box.style.setProperty('--reach-right', right + parseFloat(border.borderRightWidth) + 'px');
    box.style.setProperty('--reach-bottom', bottom + parseFloat(border.borderBottomWidth) + 'px');
  },
};

autoAddDeps(LibraryPageTouch, '$CPW_Touch');
mergeInto(LibraryManager.library, LibraryPageTouch);
