// The panel beside the picture: the dialog the game waits on, in words and
// buttons, for a screen reader and for a finger, and the live region where
// what happens is said.
//
// WebPanel.open(root, send)
//   Takes the panel's elements under root; send(keys) hands the game keys as
//   the page queues them (a key as first | second << 8 | extended << 16, a
//   typed character as the text flag | its code point) and answers false
//   when it did not take them (keys of the player's own still waiting, which
//   would move the cursor the choice was reckoned from).
// WebPanel.show(view)
//   The dialog as the program describes it (web_platform.cpp): kind, title,
//   lines, the lists' captions (groups), choices each with its label, group
//   and keys, the cursor, and for an entry box what is typed so far.
// WebPanel.say(words)
//   A line for the live region, which a screen reader reads out.
'use strict';

var WebPanel = (function () {
  var kTextFlag = 0x40000000;
  var kBackspace = 8;
  var kEnter = 13;
  // Lines the live region keeps: older ones go, as a reader has read them.
  var kSaidKept = 12;
  var root = null, send = null, parts = {}, shown = null, boardText = '';

  // The page's words in the page's language (page.js), as written without one.
  function tr(english) { return Module['tr'] ? Module['tr'](english) : english; }

  function element(tag, text, attributes) {
    var e = document.createElement(tag);
    if (text !== undefined && text !== null) e.textContent = text;
    for (var name in attributes || {}) e.setAttribute(name, attributes[name]);
    return e;
  }

  function choiceButton(choice, index, current) {
    var b = element('button', choice.label, {type: 'button', 'data-choice': String(index)});
    if (current) b.setAttribute('aria-current', 'true');
    b.addEventListener('click', function () { send(choice.keys); });
    return b;
  }

  // An entry box: a field, a number pad for an amount; Done gives the keys
  // that clear what the box holds, type the field's text and press Enter.
  function entryForm(view) {
    var form = element('form', null, {'aria-label': view.title || view.lines[0] || tr('Entry')});
    var id = 'panel-field';
    var label = element('label', view.lines.join(' ') || tr('Type'), {for: id});
    var field = element('input', null, {id: id, type: 'text', maxlength: String(view.places), autocomplete: 'off',
      autocapitalize: 'characters', spellcheck: 'false', enterkeyhint: 'done'});
    if (view.digitsOnly) field.setAttribute('inputmode', 'numeric');
    field.value = view.typed;
    var done = element('button', tr('Done'), {type: 'submit'});
    form.append(label, field, done);
    form.addEventListener('submit', function (ev) {
      ev.preventDefault();
      var keys = [];
      for (var i = 0; i < shown.typed.length; ++i) keys.push(kBackspace);
      for (var c of field.value.slice(0, shown.places)) keys.push(kTextFlag | c.codePointAt(0));
      keys.push(kEnter);
      send(keys);
    });
    return form;
  }

  function render(view) {
    var focus = root.contains(document.activeElement) && document.activeElement !== parts.said &&
      !parts.speech.contains(document.activeElement) && !parts.board.contains(document.activeElement);
    var typing = focus && document.activeElement.id === 'panel-field';
    // Typing in the field goes on while the game echoes it back.
    if (typing && shown && shown.kind === 'entry' && view.kind === 'entry' && view.title === shown.title) {
      shown = view;
      return;
    }
    shown = view;
    parts.title.textContent = view.kind ? view.title || kindWords(view.kind) : tr('Waiting');
    parts.who.textContent = view.computer ? tr('A computer player decides; Continue ends its pause.') : '';
    parts.lines.replaceChildren.apply(parts.lines, view.lines.filter(function (l) { return l !== ''; })
      .map(function (l) { return element('p', l); }));
    var blocks = [];
    if (view.kind === 'entry') blocks.push(entryForm(view));
    // A list's entries under its caption, then the dialog's own choices.
    var lists = view.groups.map(function (caption) {
      var ul = element('ul', null, {'aria-label': caption});
      // A list's one caption is its title already.
      if (view.groups.length > 1 || caption !== view.title) blocks.push(element('h3', caption));
      blocks.push(ul);
      return ul;
    });
    var rest = element('div', null, {class: 'panel-actions'});
    view.choices.forEach(function (choice, i) {
      var li = choice.group >= 0 ? lists[choice.group] : null;
      var b = choiceButton(choice, i, i === view.cursor);
      if (li) {
        var item = element('li');
        item.append(b);
        li.append(item);
      } else {
        rest.append(b);
      }
    });
    blocks.push(rest);
    parts.choices.replaceChildren.apply(parts.choices, blocks);
    // The focus stays in the panel, on the choice under the cursor.
    if (focus) {
      var target = view.kind === 'entry' ? document.getElementById('panel-field')
        : parts.choices.querySelector('[aria-current]') || parts.choices.querySelector('button');
      if (target) target.focus({preventScroll: true});
    }
    showBoard(view.board);
  }

  function kindWords(kind) {
    var words = {message: tr('Message'), card: tr('Card'), menu: tr('Menu'), list: tr('List'), deal: tr('Deal'),
      entry: tr('Entry'), text: 'Valmorada'};
    return words[kind] || kind;
  }

  function showBoard(board) {
    var text = board.join('\n');
    if (text === boardText) return;
    boardText = text;
    parts.squares.replaceChildren.apply(parts.squares, board.map(function (s) { return element('li', s); }));
    parts.board.hidden = board.length === 0;
  }

  function open(panel, sendKeys) {
    root = panel;
    send = sendKeys;
    ['title', 'who', 'lines', 'choices', 'said', 'speech', 'board', 'squares'].forEach(function (name) {
      parts[name] = panel.querySelector('#panel-' + name);
    });
  }

  function say(words) {
    if (!root || !words) return;
    parts.said.append(element('p', words));
    while (parts.said.childElementCount > kSaidKept) parts.said.firstElementChild.remove();
    // The latest in view: the box is shorter than what it keeps.
    parts.said.scrollTop = parts.said.scrollHeight;
  }

  return {
    open: open,
    show: function (view) { if (root) render(view); },
    say: say,
    shown: function () { return shown; },
  };
})();
