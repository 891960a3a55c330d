#pragma once

namespace Platform {

// Makes every block of a megabyte or more go back to the system when freed.
// Call once at start, before anything large is made.
void ReturnLargeBlocksToSystem();

} // namespace Platform
