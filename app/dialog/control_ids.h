#pragma once

// The ids of the dialog's controls. Each control carries its id in the dynamic property
// named by kControlIdProperty, so tests and tools can find a control by the id it has
// always had.
inline constexpr char kControlIdProperty[] = "controlId";

inline constexpr int IDOK = 1;
inline constexpr int IDC_SAYING = 1000;
inline constexpr int IDC_GENERATE = 1001;
