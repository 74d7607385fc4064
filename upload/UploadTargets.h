#pragma once

#include "upload/UploadTarget.h"

#include <span>
#include <vector>

struct UploadTargetDescription;

// The registry of upload services: one description each, in the order the
// program lists them. Adding a service is one row here (see
// docs/architecture.md, "Adding an upload service").
std::span<const UploadTargetDescription> UploadTargetDescriptions();

// The description of a registered target or of the shared archive.
const UploadTargetDescription& DescriptionOf(UploadTarget target);

// Every registered target, in the registry's order.
std::vector<UploadTarget> AllUploadTargets();

// The shared archive: its stored number, key, name and [PostgreSQL] settings
// for the status report and the dialog. It is no upload service (its rows
// go through the mirror queue, not the outbox), so the list above leaves it out.
const UploadTargetDescription& SharedArchiveDescription();
