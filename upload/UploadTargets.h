#pragma once

#include "upload/UploadTarget.h"

#include <span>
#include <vector>

struct UploadTargetDescription;

// The registry of upload services: one description each, in the order the
// program lists them. Adding a service is one row here (see
// docs/architecture.md, "Adding an upload service").
std::span<const UploadTargetDescription> UploadTargetDescriptions();

// The description of a registered target.
const UploadTargetDescription& DescriptionOf(UploadTarget target);

// Every registered target, in the registry's order.
std::vector<UploadTarget> AllUploadTargets();
