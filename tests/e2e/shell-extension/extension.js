// The shell answers its private D-Bus methods (Eval, Screenshot) only to its own
// components, or to anyone in unsafe mode: the tests ask through them what a user of the
// shell would see, with the shell's own objects, which this gives Eval's scripts as
// pondermillTests whatever the shell's module format (extension-legacy.js is the same for
// shells before 45). Installed only into a test's own data folder, on its own session bus.
import GLib from 'gi://GLib';
import Shell from 'gi://Shell';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

export default class PondermillTests extends Extension {
    enable() {
        globalThis.pondermillTests = {GLib, Main, Shell};
        global.context.unsafe_mode = true;
    }

    disable() {
        global.context.unsafe_mode = false;
        delete globalThis.pondermillTests;
    }
}
