// What leaves the page, each when the user asks: files saved as the browser's downloads (and on
// to the device's share sheet), the picture saved shown on a touch screen, the clipboard, and
// addresses opened in a new tab.

var LibraryPageSharing = {
  $CPW_Sharing: {
    // What is saved can go on to the device's share sheet (straight to a chat), where the
    // device shares files: offered once the download has begun, as sharing needs a tap.
    offerShare: function(blob, name) {
      if (!navigator.canShare) return;
      var file = new File([blob], name, {type: blob.type});
      if (!navigator.canShare({files: [file]})) return;
      CPW_Dialogs.open('已保存', function(body) { body.textContent = name; }, ['分享…', '关闭'],
                       function(button) {
                         if (button === 0) navigator.share({files: [file], title: name}).catch(function() {});
                       });
    },
    // Whether the device shares the file (to a chat, say) through its share sheet.
    shareable: function(file) {
      try {
        return !!navigator.canShare && navigator.canShare({files: [file]});
      } catch (error) {
        return false;
      }
    },
  },

  // Hands the bytes to the browser as a download under the name; where `offer` says, then to the
  // device's share sheet too.
  cpw_download: function(name, pointer, size, type, offer) {
    performance.mark('cp-file-made');
    var blob = new Blob([HEAPU8.slice(pointer, pointer + size)], {type: CPW.text(type)});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = CPW.text(name);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    if (offer) CPW_Sharing.offerShare(blob, link.download);
  },
  cpw_touch_screen: function() {
    return window.matchMedia && matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },
  // The picture saved, shown whole across the screen as an image that a long press saves or
  // sends (where a chat's own browser downloads nothing), with the device's share sheet where it
  // shares files. `texts`: the title, the hint, the share and close buttons' captions, a line
  // each.
  cpw_show_saved: function(name, pointer, size, type, texts) {
    var file = new File([HEAPU8.slice(pointer, pointer + size)], CPW.text(name), {type: CPW.text(type)});
    var words = CPW.text(texts).split('\n');
    var address = URL.createObjectURL(file);
    var share = CPW_Sharing.shareable(file);
    var buttons = share ? [words[2], words[3]] : [words[3]];
    var dialog = CPW_Dialogs.open(words[0], function(body) {
      var picture = document.createElement('img');
      picture.className = 'cpw-saved';
      picture.src = address;
      picture.alt = file.name;
      var hint = document.createElement('span');
      hint.textContent = file.name + '\n' + words[1];
      body.append(picture, hint);
    }, buttons, function(button) {
      URL.revokeObjectURL(address);
      if (share && button === 0) navigator.share({files: [file], title: file.name}).catch(function() {});
    });
    dialog.classList.add('cpw-viewer');
    performance.mark('cp-saved-shown');
  },
  cpw_open_address: function(address) {
    window.open(CPW.text(address), '_blank', 'noopener');
  },
  cpw_clipboard_text: function(text) {
    var value = CPW.text(text);
    return CPW_Waits.sleep(function(answer) {
      if (!navigator.clipboard) return answer(0);
      navigator.clipboard.writeText(value).then(function() { answer(1); }, function() { answer(0); });
    });
  },
  cpw_clipboard_png: function(pointer, size) {
    var blob = new Blob([HEAPU8.slice(pointer, pointer + size)], {type: 'image/png'});
    return CPW_Waits.sleep(function(answer) {
      if (!navigator.clipboard || typeof ClipboardItem === 'undefined') return answer(0);
      navigator.clipboard.write([new ClipboardItem({'image/png': blob})])
          .then(function() { answer(1); }, function() { answer(0); });
    });
  },
};

autoAddDeps(LibraryPageSharing, '$CPW');
autoAddDeps(LibraryPageSharing, '$CPW_Sharing');
autoAddDeps(LibraryPageSharing, '$CPW_Dialogs');
autoAddDeps(LibraryPageSharing, '$CPW_Waits');
mergeInto(LibraryManager.library, LibraryPageSharing);
