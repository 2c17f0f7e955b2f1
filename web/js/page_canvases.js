// Canvases of the page's picture boxes and captions: sized in device pixels for the ratio, drawn
// from the module's prepared pixels and texts, and painted before the next frame when asked.

var LibraryPageCanvases = {
  $CPW_Canvases: {
    paints: {},
    painting: false,
    unseen: {},  // asked for while their window was hidden

    // The elements asked for, painted at the screen's ratio; later if the module must take an
    // answer up first. An element of a hidden window is painted once the window is shown: the
    // windows that the program makes at start but shows later cost nothing before they come.
    paintDue: function() {
      var due = CPW_Canvases.paints;
      CPW_Canvases.paints = {};
      Object.keys(due).forEach(function(each) {
        var node = CPW.nodes[each];
        if (!node) return;
        var frame = node.closest('.cpw-window');
        if (frame && frame.hidden) {
          CPW_Canvases.unseen[each] = due[each];
          return;
        }
        Module['_cpw_on_paint'](due[each], window.devicePixelRatio || 1);
      });
    },
    // Asks for the element to be painted before the next frame, once however often asked.
    request: function(id, target) {
      CPW_Canvases.paints[id] = target;
      if (CPW_Canvases.painting) return;
      CPW_Canvases.painting = true;
      requestAnimationFrame(function() {
        CPW_Canvases.painting = false;
        CPW_Waits.whenFree(CPW_Canvases.paintDue);
      });
    },
    // A window is shown: what it was asked to paint meanwhile is painted before its first frame.
    windowShown: function(frame) {
      var unseen = CPW_Canvases.unseen;
      Object.keys(unseen).forEach(function(each) {
        var node = CPW.nodes[each];
        if (node && frame.contains(node)) CPW_Canvases.request(each, unseen[each]);
        if (!node || frame.contains(node)) delete unseen[each];
      });
    },
  },

  // Canvases: sized in device pixels for the ratio, drawn from the module's pixels and texts.
  cpw_canvas_new: function(width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.cpwClient = canvas;
    return CPW.add(canvas);
  },
  cpw_canvas_of: function(id) {
    var node = CPW.nodes[id];
    return node.tagName === 'CANVAS' ? id : (node.firstChild.cpwId || CPW.add(node.firstChild));
  },
  cpw_canvas_size: function(id, width, height, ratio) {
    var canvas = CPW.nodes[id];
    var w = Math.round(width * ratio), h = Math.round(height * ratio);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    canvas.getContext('2d').setTransform(ratio, 0, 0, ratio, 0, 0);
  },
  cpw_canvas_clear: function(id) {
    var canvas = CPW.nodes[id];
    var context = canvas.getContext('2d');
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.restore();
  },
  cpw_canvas_fill: function(id, x, y, width, height, rgb) {
    var context = CPW.nodes[id].getContext('2d');
    context.fillStyle = CPW.colour(rgb);
    context.fillRect(x, y, width, height);
  },
  // Pixels in screen order (B, G, R, x) drawn with their top left at (x, y) device pixels from
  // the canvas's origin, 1:1, or stretched onto the rectangle in units when `exact` is 0.
  cpw_canvas_pixels: function(id, pointer, width, height, x, y, w, h, exact) {
    if (!width || !height) return;
    var source = HEAPU8.subarray(pointer, pointer + width * height * 4);
    var image = new ImageData(width, height);
    var rgba = image.data;
    for (var i = 0; i < rgba.length; i += 4) {
      rgba[i] = source[i + 2];
      rgba[i + 1] = source[i + 1];
      rgba[i + 2] = source[i];
      rgba[i + 3] = 255;
    }
    var scratch = document.createElement('canvas');
    scratch.width = width;
    scratch.height = height;
    scratch.getContext('2d').putImageData(image, 0, 0);
    var context = CPW.nodes[id].getContext('2d');
    if (!exact) return context.drawImage(scratch, x, y, w, h);
    var matrix = context.getTransform();
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(scratch, Math.round(x * matrix.a + matrix.e), Math.round(y * matrix.d + matrix.f));
    context.restore();
  },
  // A caption in the CSS font, clipped to nothing: `align` 0 left, 1 centre, 2 right;
  // `valign` 0 top, 1 centre, 2 bottom; wrapped at the width when `wrap`. A bold font comes with
  // its `plain` one, at the normal weight. `lines` 1 underlines it, 2 strikes it out: each line
  // of text gets a line as long as its advance, `thickness` thick, the underline's middle
  // `underline` under the baseline and the strike-out's a third of the ascent above it, as the
  // desktop draws them with the face's own metrics.
  cpw_canvas_text: function(id, text, font, plain, rgb, x, y, width, height, align, valign, wrap,
                            lines, thickness, underline) {
    var context = CPW.nodes[id].getContext('2d');
    var value = CPW.text(text);
    var bold = CPW.text(font), normal = CPW.text(plain);
    context.save();
    context.font = bold;
    context.fillStyle = CPW.colour(rgb);
    context.textBaseline = 'alphabetic';
    var metrics = context.measureText('国Mg');
    // Whole pixels, as the desktop's face metrics are.
    var ascent = Math.ceil(metrics.fontBoundingBoxAscent || metrics.actualBoundingBoxAscent);
    var descent = Math.ceil(metrics.fontBoundingBoxDescent || metrics.actualBoundingBoxDescent);
    var matrix = context.getTransform();
    var snapX = function(at) { return Math.round(at * matrix.a) / matrix.a; };
    var snapY = function(at) { return Math.round(at * matrix.d) / matrix.d; };
    var rows = Math.max(1, Math.round(thickness * matrix.d));
    // Whole rows of device pixels round the line's middle, from the text's start to its end, as
    // the desktop's aliased pen fills them.
    var rule = function(left, length, middle) {
      var from = Math.floor(left * matrix.a + matrix.e);
      var to = Math.floor((left + length) * matrix.a + matrix.e);
      var first = Math.floor(middle * matrix.d + matrix.f) - Math.floor((rows - 1) / 2);
      context.save();
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.fillRect(from, first, to - from, rows);
      context.restore();
    };
    // The underline stays half a pixel within the descent, unless the face puts it lower still.
    var under = underline - 0.5 <= descent ? Math.min(underline, descent - 0.5) : underline;
    var parts = [value];
    if (wrap) {
      parts = [];
      var part = '';
      Array.from(value).forEach(function(character) {
        if (character === '\n' || (part && context.measureText(part + character).width > width)) {
          parts.push(part);
          part = character === '\n' ? '' : character;
        } else {
          part += character;
        }
      });
      parts.push(part);
    }
    var lineHeight = ascent + descent;
    // The browser draws some faces from their bitmaps at small sizes (AR PL UMing from 11 to 16
    // pixels) and emboldens no bitmap (or shifts its pixels without adding ink), where the
    // desktop emboldens the outlines: a bold that comes out no heavier than the normal weight is
    // drawn again a device pixel to the right, as a bitmap is emboldened.
    var ink = function(cssFont) {
      var scratch = document.createElement('canvas');
      scratch.width = Math.ceil((context.measureText(value).width + 2 * lineHeight) * matrix.a);
      scratch.height = Math.ceil(2 * lineHeight * matrix.d);
      var scratchContext = scratch.getContext('2d');
      scratchContext.setTransform(matrix.a, 0, 0, matrix.d, 0, 0);
      scratchContext.font = cssFont;
      scratchContext.fillText(value, lineHeight, lineHeight + ascent / 2);
      var pixels = scratchContext.getImageData(0, 0, scratch.width, scratch.height).data;
      var inked = 0;  // pixels more ink than not: what an aliased bold adds
      for (var i = 3; i < pixels.length; i += 4) inked += pixels[i] >= 128;
      return inked;
    };
    var overstrike = normal && value && ink(bold) <= ink(normal) ? 1 / matrix.a : 0;
    // A centred line's offset is rounded to a device pixel, a half upwards, as the desktop's is.
    var top = wrap || valign === 0 ? y
            : valign === 2 ? y + height - lineHeight
            : y - snapY((lineHeight - height) / 2);
    parts.forEach(function(part, index) {
      var advance = context.measureText(part).width;
      var left = snapX(align === 1 ? x + (width - advance) / 2 : align === 2 ? x + width - advance : x);
      var baseline = snapY(top + index * lineHeight + ascent);
      context.fillText(part, left, baseline);
      if (overstrike) context.fillText(part, left + overstrike, baseline);
      if (lines & 1) rule(left, advance, baseline + under);
      if (lines & 2) rule(left, advance, baseline - ascent / 3);
    });
    context.restore();
  },
  cpw_canvas_draw_canvas: function(id, source, x, y) {
    var context = CPW.nodes[id].getContext('2d');
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(CPW.nodes[source], x, y);
    context.restore();
  },
  // The canvas's pixels as R, G, B, A rows into the module's memory.
  cpw_canvas_read: function(id, pointer) {
    var canvas = CPW.nodes[id];
    var data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    HEAPU8.set(data, pointer);
  },
  cpw_request_paint: function(id, target) { CPW_Canvases.request(id, target); },
  cpw_device_ratio: function() { return window.devicePixelRatio || 1; },
};

autoAddDeps(LibraryPageCanvases, '$CPW');
autoAddDeps(LibraryPageCanvases, '$CPW_Canvases');
autoAddDeps(LibraryPageCanvases, '$CPW_Waits');
mergeInto(LibraryManager.library, LibraryPageCanvases);
