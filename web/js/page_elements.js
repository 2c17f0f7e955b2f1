// The page's side of the front end: the module calls the cpw_* functions, and what the user does
// comes back through the module's exported cpw_on_* functions (web/bridge/exports.cpp). This file
// holds the elements of the declared windows' controls; the others hold windows, canvases,
// dialogs, waits, files and what leaves the page. Elements are known by number; a removed element
// reports nothing, and nothing the user does reaches the module while it must take an answer up
// first (page_waits.js).

var LibraryPageElements = {
  $CPW__deps: ['$CPW_Waits'],
  $CPW: {
    nodes: {},
    next: 1,

    add: function(node) {
      var id = CPW.next++;
      CPW.nodes[id] = node;
      node.cpwId = id;
      return id;
    },
    alive: function(node) { return !!CPW.nodes[node.cpwId]; },
    text: function(pointer) { return UTF8ToString(pointer); },
    newText: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      return pointer;
    },
    colour: function(rgb) {
      return '#' + (0x1000000 + (rgb & 0xFFFFFF)).toString(16).slice(1);
    },
    // What the user did to a live element, unless the module must take an answer up first.
    report: function(node, deliver) {
      return CPW.alive(node) && CPW_Waits.input(deliver);
    },
    // A text field tells the module what the user left in it; input that the module could not
    // take leaves the field as the module last set it.
    reportText: function(node, target) {
      var delivered = CPW.report(node, function() {
        var text = CPW.newText(node.value);
        Module['_cpw_on_input'](target, text, node.selectionStart || 0);
        _free(text);
      });
      if (!delivered && CPW.alive(node) && node.value !== node.cpwValue) {
        node.value = node.cpwValue;
      }
    },
  },

  // Elements. `kind`: 0 a box that draws on a canvas, 1 a button, 2 a text field, 3 a group
  // box; `target` is what the module is told about the element's events.
  cpw_element_create: function(parent, kind, target) {
    var node;
    if (kind === 1) {
      node = document.createElement('button');
      node.type = 'button';
      node.addEventListener('click', function() {
        CPW.report(node, function() { Module['_cpw_on_click'](target); });
      });
    } else if (kind === 2) {
      // In a label of its own, whose touch target (page.css) focuses the field as the field's
      // own box does: a field has no pseudo-elements to reach further with.
      node = document.createElement('input');
      node.cpwBox = document.createElement('label');
      node.cpwBox.className = 'cpw-field';
      node.cpwBox.append(node);
      node.type = 'text';
      node.autocomplete = 'off';
      node.spellcheck = false;
      node.cpwValue = '';
      // A composition shows once it is finished, as a desktop input method hands it over.
      node.addEventListener('input', function(event) {
        if (!event.isComposing) CPW.reportText(node, target);
      });
      node.addEventListener('compositionend', function() { CPW.reportText(node, target); });
    } else if (kind === 3) {
      // A group box: its children are placed from its outer corner, as the desktop places them.
      node = document.createElement('div');
      node.setAttribute('role', 'group');
      node.className = 'cpw-group';
      var legend = document.createElement('span');
      legend.className = 'cpw-legend';
      node.append(legend);
    } else {
      node = document.createElement('div');
      node.append(document.createElement('canvas'));
    }
    var box = node.cpwBox || node;
    box.classList.add('cpw-control');
    CPW.nodes[parent].cpwClient.append(box);
    node.cpwClient = node;
    node.cpwTarget = target;
    return CPW.add(node);
  },
  cpw_element_remove: function(id) {
    var node = CPW.nodes[id];
    if (!node) return;
    delete CPW.nodes[id];
    if (node.cpwDialog) {
      if (node.cpwDialog.open) node.cpwDialog.close();
      node.cpwDialog.remove();
    }
    (node.cpwBox || node).remove();
  },
  cpw_element_place: function(id, left, top, width, height) {
    var node = CPW.nodes[id];
    var style = (node.cpwBox || node).style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },
  cpw_element_show: function(id, shown) {
    var node = CPW.nodes[id];
    (node.cpwBox || node).hidden = !shown;
  },
  cpw_element_shown: function(id) {
    var node = CPW.nodes[id];
    return (node.cpwBox || node).hidden ? 0 : 1;
  },
  cpw_element_enable: function(id, enabled) {
    var node = CPW.nodes[id];
    if ('disabled' in node) node.disabled = !enabled;
    node.classList.toggle('cpw-disabled', !enabled);
  },
  cpw_element_focused: function(id) {
    return document.activeElement === CPW.nodes[id] ? 1 : 0;
  },
  cpw_element_text: function(id, text) {
    var node = CPW.nodes[id];
    var value = CPW.text(text);
    if (node.tagName === 'INPUT') {
      node.cpwValue = value;
      if (node.value !== value) node.value = value;
    } else if (node.classList.contains('cpw-group')) {
      node.firstChild.textContent = value;
    } else {
      node.textContent = value;
    }
  },
  // What a caption drawn on a canvas says, for screen readers.
  cpw_element_label: function(id, text) {
    var node = CPW.nodes[id];
    var value = CPW.text(text);
    if (value) {
      node.setAttribute('role', 'img');
      node.setAttribute('aria-label', value);
    } else {
      node.removeAttribute('role');
      node.removeAttribute('aria-label');
    }
  },
  cpw_element_caret: function(id, at) {
    var node = CPW.nodes[id];
    if (document.activeElement === node) node.setSelectionRange(at, at);
  },
  cpw_element_style: function(id, font, decoration, colour, background, align) {
    var style = CPW.nodes[id].style;
    style.font = CPW.text(font);
    style.textDecoration = CPW.text(decoration);
    if (colour >= 0) style.color = CPW.colour(colour);
    if (background >= 0) style.backgroundColor = CPW.colour(background);
    style.textAlign = ['left', 'center', 'right'][align] || 'left';
  },
  cpw_element_read_only: function(id, read_only, password) {
    var node = CPW.nodes[id];
    node.readOnly = !!read_only;
    node.type = password ? 'password' : 'text';
  },
  cpw_element_default: function(id, is_default) {
    CPW.nodes[id].classList.toggle('cpw-default', !!is_default);
  },
  // The element's context menu: a right click, or a long press on a touch screen (the page's
  // own, or the browser's contextmenu for one).
  cpw_element_menu: function(id) {
    var node = CPW.nodes[id];
    function open(x, y) {
      CPW.report(node, function() { Module['_cpw_on_menu'](node.cpwTarget, x, y); });
    }
    var claimed = CPW_Touch.onLongPress(node, open);
    node.addEventListener('contextmenu', function(event) {
      event.preventDefault();
      event.stopPropagation();
      if (!claimed()) open(event.clientX, event.clientY);
    });
  },
};

autoAddDeps(LibraryPageElements, '$CPW');
autoAddDeps(LibraryPageElements, '$CPW_Touch');
mergeInto(LibraryManager.library, LibraryPageElements);
