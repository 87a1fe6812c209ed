// Depth only: the colour is never written.
precision mediump float;
void main() {}
