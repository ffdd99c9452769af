/* exported init */
// The shell answers its private D-Bus methods (Eval, Screenshot) only to its own
// components, or to anyone in unsafe mode: the tests ask through them what a user of the
// shell would see. Installed only into a test's own data folder, on its own session bus.
function init() {
    return {
        enable() {
            global.context.unsafe_mode = true;
        },
        disable() {
            global.context.unsafe_mode = false;
        },
    };
}
