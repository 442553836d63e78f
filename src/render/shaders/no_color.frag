#version 450

// For draws that write depth alone.
void main() {}
