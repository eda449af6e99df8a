# Audio output goes through OpenAL Soft; its types stay inside engine/audio's sources.
list(APPEND WARDEN_PRIVATE_LIBS OpenAL::OpenAL)
