// The page's own modal dialogs for the platform layer: message boxes, the save dialog and popup
// menus. Each is a wait (page_waits.js): the program takes its answer up before anything else
// reaches it, and the key that answered does nothing else.

var LibraryPageDialogs = {
  $CPW_Dialogs: {
    // A modal box: its title, content and buttons; `done` gets the button's index (the last
    // one's for a dismissal) and what `build` returned.
    open: function(title, build, buttons, done, icon) {
      var dialog = document.createElement('dialog');
      dialog.className = 'cpw-dialog' + (icon ? ' cpw-' + icon : '');
      var heading = document.createElement('div');
      heading.className = 'cpw-title';
      heading.textContent = title;
      var body = document.createElement('div');
      body.className = 'cpw-body';
      var row = document.createElement('div');
      row.className = 'cpw-buttons';
      dialog.append(heading, body, row);
      var answered = false;
      function answer(index) {
        if (answered) return;
        answered = true;
        dialog.close();
        dialog.remove();
        done(index, result);
      }
      var result = build(body, answer) || {};
      buttons.forEach(function(label, index) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.addEventListener('click', function() { answer(index); });
        row.append(button);
      });
      dialog.addEventListener('cancel', function(event) {
        event.preventDefault();
        answer(buttons.length - 1);
      });
      document.body.append(dialog);
      dialog.showModal();
      return dialog;
    },
  },

  cpw_message_box: function(title, text, icon) {
    var heading = CPW.text(title), message = CPW.text(text);
    return CPW_Waits.sleep(function(answer) {
      CPW_Dialogs.open(heading, function(body) {
        body.textContent = message;
        body.setAttribute('role', 'alert');
      }, ['确定'], function() { answer(0); }, icon ? 'error' : 'information');
    });
  },

  // The page's own save dialog: title, the filters (lines "description\tpattern"), the name.
  // The name typed (with its extension as the module gives it), or 0 when cancelled.
  cpw_save_dialog: function(title, filters, index, name) {
    var heading = CPW.text(title) || '另存为';
    var choices = CPW.text(filters).split('\n').filter(Boolean);
    var initial = CPW.text(name);
    return CPW_Waits.sleep(function(answer) {
      CPW_Dialogs.open(heading, function(body, close) {
        var label = document.createElement('label');
        label.textContent = '文件名: ';
        var field = document.createElement('input');
        field.type = 'text';
        field.name = 'file-name';
        field.value = initial;
        label.append(field);
        var typeLabel = document.createElement('label');
        typeLabel.textContent = '保存类型: ';
        var select = document.createElement('select');
        choices.forEach(function(choice, i) {
          var option = document.createElement('option');
          option.textContent = choice.split('\t')[0];
          option.selected = i === index;
          select.append(option);
        });
        typeLabel.append(select);
        body.append(label, typeLabel);
        setTimeout(function() { field.focus(); field.select(); }, 0);
        // Enter confirms the name, as the desktop's dialog takes it, and does nothing else.
        field.addEventListener('keydown', function(event) {
          if (event.key !== 'Enter' || event.isComposing) return;
          event.preventDefault();
          close(0);
        });
        return {field: field};
      }, ['保存', '取消'], function(button, result) {
        var typed = result.field.value.trim();
        performance.mark('cp-save-confirmed');
        answer(button === 0 && typed ? CPW.newText(typed) : 0);
      });
    });
  },

  // A popup menu at the point; the chosen entry's index, or -1. Entries come as lines, a
  // disabled one starting with a tab.
  cpw_menu: function(entries, x, y) {
    var lines = CPW.text(entries).split('\n');
    return CPW_Waits.sleep(function(answer) {
      var menu = document.createElement('dialog');
      menu.className = 'cpw-menu';
      var list = document.createElement('div');
      list.setAttribute('role', 'menu');
      lines.forEach(function(line, index) {
        var item = document.createElement('button');
        item.type = 'button';
        item.setAttribute('role', 'menuitem');
        item.disabled = line.charAt(0) === '\t';
        item.textContent = line.replace(/^\t/, '');
        item.addEventListener('click', function() { finish(index); });
        list.append(item);
      });
      menu.append(list);
      var done = false;
      function finish(index) {
        if (done) return;
        done = true;
        menu.close();
        menu.remove();
        answer(index);
      }
      menu.addEventListener('cancel', function(event) { event.preventDefault(); finish(-1); });
      menu.addEventListener('click', function(event) { if (event.target === menu) finish(-1); });
      // The browser's own menu for the long press that opened this one lands on it: not a
      // second menu over it.
      menu.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      document.body.append(menu);
      menu.showModal();
      var box = list.getBoundingClientRect();
      menu.style.left = Math.max(0, Math.min(x, window.innerWidth - box.width - 4)) + 'px';
      menu.style.top = Math.max(0, Math.min(y, window.innerHeight - box.height - 4)) + 'px';
    });
  },
};

autoAddDeps(LibraryPageDialogs, '$CPW');
autoAddDeps(LibraryPageDialogs, '$CPW_Dialogs');
autoAddDeps(LibraryPageDialogs, '$CPW_Waits');
mergeInto(LibraryManager.library, LibraryPageDialogs);
