#pragma once
// The maker's notices, shown in the status bar, the banner, the About dialog and the
// last line of the patient sheet.

// Maker, author, year, and that the program is free.
inline constexpr char16_t MakerCopyright[] = u"© 2002 Volutrix, par son équipe. Gratuit.";
// The short line under the banner: maker and year.
inline constexpr char16_t ShortCopyright[] = u"© 2002 Volutrix";
inline constexpr char16_t HealthWarning[] = u"La consommation de Tabac est dangereuse pour la santé !";
