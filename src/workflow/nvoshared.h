#pragma once

namespace quillon {

// Life state of the small helper objects that manage a control.
enum class TNvoClassState { Uninitialized, Initializing, Initialized };

} // namespace quillon
