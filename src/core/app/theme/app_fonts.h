#pragma once

namespace qb {

// The fonts the application carries, compiled in from the npm packages the build pins: Source Code
// Pro (400, 500, 600, 700) for all text, Inter as its fallback, and the Lucide icon font, all as plain
// TrueType stored uncompressed, so registering them unpacks nothing. Their licences ship with the rest
// (shipped_license.h).
struct AppFonts {
    static constexpr const char* resourceFolder = ":/assets/fonts/";
    // The family the text faces register under.
    static constexpr const char* textFamily = "Source Code Pro";

    // Maps AppTypography's family name onto the faces, Inter second, so glyphs Source Code Pro lacks come
    // from Inter, and registers the faces the shell's first frame shows (and the icons). Each other
    // weight's faces are registered when a style first asks for it. Called once at start, before any
    // text is laid out. Returns false (and logs which) when a face could not be loaded.
    static bool registerAll();
};

} // namespace qb
