// Canvases of the page's picture boxes and captions: sized in device pixels for the ratio, drawn
// from the module's prepared pixels and texts, and painted before the next frame when asked.

var LibraryPageCanvases = {
  $CPW_Canvases: {
    paints: {},
    painting: false,

    // The elements asked for, painted at the screen's ratio; later if the module must take an
    // answer up first.
    paintDue: function() {
      var due = CPW_Canvases.paints;
      CPW_Canvases.paints = {};
      Object.keys(due).forEach(function(each) {
        if (CPW.nodes[each]) Module['_cpw_on_paint'](due[each], window.devicePixelRatio || 1);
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
  // `valign` 0 top, 1 centre, 2 bottom; wrapped at the width when `wrap`.
  cpw_canvas_text: function(id, text, font, rgb, x, y, width, height, align, valign, wrap) {
    var context = CPW.nodes[id].getContext('2d');
    var value = CPW.text(text);
    context.save();
    context.font = CPW.text(font);
    context.fillStyle = CPW.colour(rgb);
    context.textBaseline = 'alphabetic';
    var metrics = context.measureText('国Mg');
    var ascent = metrics.fontBoundingBoxAscent || metrics.actualBoundingBoxAscent;
    var descent = metrics.fontBoundingBoxDescent || metrics.actualBoundingBoxDescent;
    var lines = [value];
    if (wrap) {
      lines = [];
      var line = '';
      Array.from(value).forEach(function(character) {
        if (character === '\n' || (line && context.measureText(line + character).width > width)) {
          lines.push(line);
          line = character === '\n' ? '' : character;
        } else {
          line += character;
        }
      });
      lines.push(line);
    }
    var lineHeight = ascent + descent;
    var top = wrap || valign === 0 ? y
            : valign === 2 ? y + height - lineHeight
            : y + (height - lineHeight) / 2;
    lines.forEach(function(line, index) {
      var lineWidth = context.measureText(line).width;
      var left = align === 1 ? x + (width - lineWidth) / 2 : align === 2 ? x + width - lineWidth : x;
      context.fillText(line, Math.round(left), Math.round(top + index * lineHeight + ascent));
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
  // Asks for the element to be painted before the next frame, once however often asked.
  cpw_request_paint: function(id, target) {
    CPW_Canvases.paints[id] = target;
    if (CPW_Canvases.painting) return;
    CPW_Canvases.painting = true;
    requestAnimationFrame(function() {
      CPW_Canvases.painting = false;
      CPW_Waits.whenFree(CPW_Canvases.paintDue);
    });
  },
  cpw_device_ratio: function() { return window.devicePixelRatio || 1; },
};

autoAddDeps(LibraryPageCanvases, '$CPW');
autoAddDeps(LibraryPageCanvases, '$CPW_Canvases');
autoAddDeps(LibraryPageCanvases, '$CPW_Waits');
mergeInto(LibraryManager.library, LibraryPageCanvases);
