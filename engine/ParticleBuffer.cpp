#include "engine/ParticleBuffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace {

// Every sub-step walks all the records. On 4 KiB pages a million records (224 MB) take a
// TLB miss every 18 records; records of 2 MiB or more therefore start on a 2 MiB boundary
// and the kernel is asked to back them with huge pages (in runs on this machine the
// workloads on a million records were 4 to 10 % faster). Smaller ones start on a cache line.
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kCacheLine = 64;

// n default records, or null when the memory cannot be had.
ParticleRecord* AllocateRecords(uint32_t n) {
    const size_t needed = size_t{n} * sizeof(ParticleRecord);
    const size_t alignment = needed >= kHugePage ? kHugePage : kCacheLine;
    const size_t bytes = (needed + alignment - 1) / alignment * alignment;
    void* memory = std::aligned_alloc(alignment, bytes);
    if (memory == nullptr) return nullptr;
    // Only a hint: without huge pages the records work the same.
    if (alignment == kHugePage) madvise(memory, bytes, MADV_HUGEPAGE);
    auto* records = static_cast<ParticleRecord*>(memory);
    std::uninitialized_default_construct_n(records, n);
    return records;
}

// Counts every buffer ever constructed in the module; never reset.
uint32_t gNextSerialId = 1;

uint32_t TakeSerialId() { return gNextSerialId++; }

}  // namespace

ParticleBuffer::ParticleBuffer() : serialId(TakeSerialId()) {}

ParticleBuffer::ParticleBuffer(const ParticleBuffer& other)
    : name(other.name),
      effectObjectType(other.effectObjectType),
      sourceFiles(other.sourceFiles),
      serialId(TakeSerialId()),
      simulate(other.simulate) {
    Resize(other.count_);
}

void ParticleBuffer::Reset(double t) {
    for (ParticleRecord& record : Records()) SetFreeState(record);
    firstFreeCandidate_ = 0;
    time_ = t;
}

// Freeing the memory ends the records.
static_assert(std::is_trivially_destructible_v<ParticleRecord>);
void ParticleBuffer::RecordsDeleter::operator()(ParticleRecord* records) const { std::free(records); }

bool ParticleBuffer::Resize(uint32_t n) {
    records_.reset();
    contacts_.reset();
    count_ = 0;
    if (n > 0) {
        // A group's particle count comes from the user; a count the machine cannot hold
        // leaves the group empty rather than ending the host.
        records_.reset(AllocateRecords(n));
        contacts_.reset(new (std::nothrow) ContactRecord[n]);
        if (records_ != nullptr && contacts_ != nullptr) count_ = n;
        if (count_ == 0) {
            records_.reset();
            contacts_.reset();
        }
    }
    Reset(0.0);
    return count_ > 0;
}
