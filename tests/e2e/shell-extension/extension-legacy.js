/* exported init */
// For GNOME Shell before 45, which loads extensions as plain scripts; extension.js is the
// same for the shells that load them as modules.
// The shell answers its private D-Bus methods (Eval, Screenshot) only to its own
// components, or to anyone in unsafe mode: the tests ask through them what a user of the
// shell would see, with the shell's own objects, which this gives Eval's scripts as
// pondermillTests whatever the shell's module format. Installed only into a test's own
// data folder, on its own session bus.
const {GLib, Shell} = imports.gi;
const Main = imports.ui.main;

function init() {
    return {
        enable() {
            globalThis.pondermillTests = {GLib, Main, Shell};
            global.context.unsafe_mode = true;
        },
        disable() {
            global.context.unsafe_mode = false;
            delete globalThis.pondermillTests;
        },
    };
}
