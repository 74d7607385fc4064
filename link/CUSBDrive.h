#pragma once

// The transport of consoles connected by USB. The document and the main frame
// hold one, but every console this program talks to answers over the network,
// so it carries nothing.
class CUSBDrive { };
