"""What the end-to-end checks read of the program through the accessibility
tree: its top-level windows and the text an object shows."""
import os

import pyatspi

# Qt 6.4 reports places in the accessibility tree in its own, unscaled
# pixels: at QT_SCALE_FACTOR=2 a control's place on the screen is twice them.
SCALE = float(os.environ.get("QT_SCALE_FACTOR") or 1)


def screen_box(acc):
    """Where acc lies on the screen, in the screen's pixels: (x, y, w, h)."""
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return tuple(round(v * SCALE) for v in (e.x, e.y, e.width, e.height))


def windows(pid, title, showing_only=False):
    """The top-level windows of process pid whose title fully matches the
    compiled pattern title (only those on screen, if asked)."""
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue  # an application that went away meanwhile
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            if w is None or not title.fullmatch(w.name or ""):
                continue
            if showing_only and not w.getState().contains(pyatspi.STATE_SHOWING):
                continue
            found.append(w)
    return found


def text_of(acc):
    """The text an editable or read-only text object holds, or None."""
    try:
        t = acc.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, t.characterCount)
